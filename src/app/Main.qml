import QtQuick
import QtQuick.Controls.Basic
import Quillet

// The one window. Its root shows the splash, then exactly one of the onboarding, the menu or the tabs.
ApplicationWindow {
    id: window

    width: 390
    height: 844
    visible: true
    title: "Quillet"
    color: "white"
    font.family: "Inter"

    Loader {
        id: root
        objectName: "root"
        anchors.fill: parent
        sourceComponent: {
            switch (QuilletApp.rootScreen) {
            case QuilletApp.Onboarding: return onboarding
            case QuilletApp.ConMain: return conMain
            case QuilletApp.Main: return tabs
            default: return splash
            }
        }
    }

    Component {
        id: splash
        SplashyView {
            Component.onCompleted: QuilletApp.splashShown()
        }
    }
    Component { id: onboarding; PrerollView {} }
    Component { id: conMain; ConMainView {} }
    Component { id: tabs; MainView {} }
}
