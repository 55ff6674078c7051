import QtQuick
import Quillet

// The one window. Its root shows the splash, then exactly one of the onboarding, the menu or the tabs.
// The screens after the splash are loaded by address, so start-up only pays for the splash.
Window {
    id: window

    width: 390
    height: 844
    visible: true
    title: qsTr("Quillet")
    color: Theme.background

    Loader {
        id: root
        objectName: "root"
        anchors.fill: parent
        focus: true
        source: {
            switch (QuilletApp.rootScreen) {
            case QuilletApp.Onboarding: return "PrerollView.qml"
            case QuilletApp.ConMain: return "ConMainView.qml"
            case QuilletApp.Main: return "MainView.qml"
            default: return "SplashyView.qml"
            }
        }
        onLoaded: if (QuilletApp.rootScreen === QuilletApp.Splash) QuilletApp.splashShown()
    }
}
