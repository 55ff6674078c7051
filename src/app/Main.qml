import QtQuick
import Quillet

// The one window. Its root shows the splash, then exactly one of the onboarding, the menu or the tabs.
// The screens after the splash are loaded by address, so start-up only pays for the splash.
Window {
    id: window

    // On a phone-sized screen the window fills it; on a desktop it opens in the phone shape and can be resized.
    readonly property bool phoneScreen: Math.min(Screen.width, Screen.height) < 600

    width: 390
    height: 844
    // Every screen fits a window of at least this size; a phone's own screen is taken as it is.
    minimumWidth: phoneScreen ? 0 : 320
    minimumHeight: phoneScreen ? 0 : 568
    visibility: phoneScreen ? Window.Maximized : Window.Windowed
    visible: true
    title: qsTr("Quillet")
    color: Theme.background

    // How long the splash shows; a test of the whole window gives a shorter one.
    property int splashDuration: 3000

    Loader {
        id: root
        objectName: "root"
        anchors.fill: parent
        focus: true
        source: {
            switch (QuilletApp.rootScreen) {
            case QuilletApp.Onboarding: return "onboarding/PrerollView.qml"
            case QuilletApp.ConMain: return "ConMainView.qml"
            case QuilletApp.Main: return "MainView.qml"
            default: return "SplashyView.qml"
            }
        }
        onLoaded: if (QuilletApp.rootScreen === QuilletApp.Splash) QuilletApp.splashShown(window.splashDuration)
    }
}
