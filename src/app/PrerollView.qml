pragma ComponentBehavior: Bound
import QtQuick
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

    // A pager as a swipe view draws it (Qt Quick Controls' own is this list view), without loading the controls
    // library for this one screen.
    ListView {
        id: pager
        objectName: "pager"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: 0
        // the continue button moves on without an animation of its own
        highlightMoveDuration: 0
        maximumFlickVelocity: 4 * width
        Accessible.role: Accessible.PageTabList
        currentIndex: onboarding.currentPage
        onCurrentIndexChanged: onboarding.currentPage = currentIndex

        // At rest only the page on screen is built, so no page out of view holds its full-window picture. A touch
        // on the pager builds the neighbours before a drag can show them; once the pager has settled, the pages
        // out of view go again. A page reads "con" again each time it comes into view.
        readonly property bool engaged: touch.active || moving
        model: 4
        delegate: Item {
            id: slot
            required property int index
            readonly property int distance: index - pager.currentIndex
            readonly property bool inView: x + width > pager.contentX + 0.5 && x < pager.contentX + pager.width - 0.5
            readonly property bool inReach: width > 0 && height > 0
                                            && (distance === 0 || inView || (pager.engaged && Math.abs(distance) <= 1))
            property PrerollUniversalView item: null

            width: pager.width
            height: pager.height
            onInReachChanged: showPage()
            onDistanceChanged: showPage()
            Component.onCompleted: showPage()
            Component.onDestruction: if (item) item.destroy()

            function showPage() {
                if (inReach && item)
                    item.readCon()
                else if (inReach) // built at its size, so its picture is decoded once
                    item = page.createObject(slot, { preroll: index + 1, width: width, height: height })
                else if (item) {
                    item.destroy()
                    item = null
                }
            }
        }
    }

    // Watches presses on the pager without taking them: the pages and the pager still get every touch.
    Item {
        anchors.fill: pager
        PointHandler { id: touch }
    }

    // Built with createObject rather than a Loader, so a component bound to this file's scope works.
    Component {
        id: page
        PrerollUniversalView {
            anchors.fill: parent
            onContinueTapped: onboarding.continueTapped()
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
