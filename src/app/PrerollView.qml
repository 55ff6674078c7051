pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Quillet

// The onboarding: four swipeable picture pages. Finishing presents the main screen chosen by "con" over it;
// nothing closes the pager itself.
Rectangle {
    id: preroll

    property alias currentPage: onboarding.currentPage
    readonly property alias isMainScreenPresented: onboarding.isMainScreenPresented
    readonly property alias isConMainScreenPresented: onboarding.isConMainScreenPresented

    color: Theme.shadow

    Onboarding { id: onboarding }

    SwipeView {
        id: pager
        objectName: "pager"
        anchors.fill: parent
        currentIndex: onboarding.currentPage
        onCurrentIndexChanged: onboarding.currentPage = currentIndex
        // the continue button moves on without an animation of its own
        Component.onCompleted: contentItem.highlightMoveDuration = 0

        Repeater {
            model: 4
            PrerollUniversalView {
                required property int index
                preroll: index + 1
                onContinueTapped: onboarding.continueTapped()
            }
        }
    }

    FullScreenCover {
        objectName: "mainCover"
        presented: onboarding.isMainScreenPresented
        accessibleName: qsTr("Main screen")
        source: Qt.resolvedUrl("MainView.qml")
    }
    FullScreenCover {
        objectName: "conMainCover"
        presented: onboarding.isConMainScreenPresented
        accessibleName: qsTr("Main Menu")
        source: Qt.resolvedUrl("ConMainView.qml")
    }
}
