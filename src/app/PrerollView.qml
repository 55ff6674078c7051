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

        // Only the page on screen and its neighbours are built, so the pages out of reach hold no picture;
        // a page reads "con" again each time it comes into view.
        Repeater {
            model: 4
            Loader {
                id: slot
                required property int index
                // built once the pager has laid it out, at its size, so its picture is decoded once
                active: width > 0 && height > 0 && Math.abs(index - pager.currentIndex) <= 1
                sourceComponent: PrerollUniversalView {
                    width: slot.width
                    height: slot.height
                    preroll: slot.index + 1
                    onContinueTapped: onboarding.continueTapped()
                }
                SwipeView.onIsCurrentItemChanged: if (SwipeView.isCurrentItem) slot.readCon()
                SwipeView.onIsNextItemChanged: if (SwipeView.isNextItem) slot.readCon()
                SwipeView.onIsPreviousItemChanged: if (SwipeView.isPreviousItem) slot.readCon()

                function readCon() {
                    if (slot.item)
                        slot.item.readCon()
                }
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
