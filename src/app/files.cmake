list(APPEND QUILLET_SOURCES
    app/AppDelegate.cpp app/AppDelegate.h
    app/AppLaunch.cpp app/AppLaunch.h
    app/diagnostics/FirstFrameReport.h
    app/diagnostics/IdleHeapTrim.cpp app/diagnostics/IdleHeapTrim.h
    app/LaunchOptions.cpp app/LaunchOptions.h
    app/onboarding/Onboarding.cpp app/onboarding/Onboarding.h
    app/QuilletApp.cpp app/QuilletApp.h
    app/SettingsLinks.cpp app/SettingsLinks.h
    app/diagnostics/StartupTrace.h
    app/diagnostics/WindowScreenshot.h
)
list(APPEND QUILLET_QML
    app/Main.qml
    app/SplashyView.qml
    app/MainView.qml
    app/SettingsView.qml
    app/ConMainView.qml
    app/onboarding/PrerollView.qml
    app/onboarding/PrerollUniversalView.qml
    app/MenuButton.qml
)
