list(APPEND QUILLET_SOURCES
    app/AppDelegate.cpp app/AppDelegate.h
    app/AppLaunch.cpp app/AppLaunch.h
    app/FirstFrameReport.h
    app/IdleHeapTrim.cpp app/IdleHeapTrim.h
    app/LaunchOptions.cpp app/LaunchOptions.h
    app/Onboarding.cpp app/Onboarding.h
    app/QuilletApp.cpp app/QuilletApp.h
    app/SettingsLinks.cpp app/SettingsLinks.h
    app/StartupTrace.h
    app/WindowScreenshot.h
)
list(APPEND QUILLET_QML
    app/Main.qml
    app/SplashyView.qml
    app/MainView.qml
    app/SettingsView.qml
    app/ConMainView.qml
    app/PrerollView.qml
    app/PrerollUniversalView.qml
    app/MenuButton.qml
)
