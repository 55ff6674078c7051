pragma ComponentBehavior: Bound
import QtQuick
import Quillet

// The onboarding: swipeable picture pages. Finishing presents the main screen chosen by "con" over it;
// nothing closes the pager itself.
Rectangle {
    id: preroll

    property alias currentPage: onboarding.currentPage
    readonly property alias isMainScreenPresented: onboarding.isMainScreenPresented
    readonly property alias isConMainScreenPresented: onboarding.isConMainScreenPresented

    color: Theme.shadow

    Onboarding { id: onboarding }

    // The pager: the pages side by side in a flickable, turned as a swipe view turns them (the rules are the
    // onboarding's). A list view snapping one page at a time would bring in Qt's models library for a few
    // fixed pages, a third of a megabyte at rest; it also turns the page after a short drag that pauses before
    // the release, and names the new page only once it has settled.
    Flickable {
        id: pager
        objectName: "pager"
        anchors.fill: parent
        contentWidth: width * onboarding.pageCount
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.PageTabList

        readonly property int currentIndex: onboarding.currentPage
        // At rest only the page on screen is built, so no page out of view holds its full-window picture. A touch
        // on the pager builds the neighbours before a drag can show them; once the pager has settled, the pages
        // out of view go again. A page reads "con" again each time it comes into view.
        readonly property bool engaged: touch.active || moving || settling.running

        // the continue button and a page set from code move on at once
        onCurrentIndexChanged: if (!dragging && !settling.running) contentX = currentIndex * width
        onWidthChanged: contentX = currentIndex * width
        // A release comes to rest on the nearest page; a swipe turns the page the way it went. The flickable tells
        // a swipe only after the release, so the plain release waits for the event to be done.
        onDraggingChanged: if (!dragging) afterRelease.restart()
        // a finger that catches the page while it settles takes it from there
        onMovementStarted: settling.stop()
        onFlickStarted: {
            const forward = horizontalVelocity > 0
            cancelFlick()
            turnTo(onboarding.pageAfterSwipe(contentX / width, forward))
        }

        function settle() {
            if (!dragging && !settling.running)
                turnTo(onboarding.pageAfterRelease(contentX / width))
        }

        function turnTo(page: int) {
            if (contentX !== page * width) {
                settling.to = page * width
                settling.restart()
            }
            onboarding.currentPage = page
        }

        function itemAtIndex(index: int): Item {
            return index >= 0 && index < slots.children.length ? slots.children[index] : null
        }

        Timer {
            id: afterRelease
            interval: 0
            onTriggered: pager.settle()
        }
        NumberAnimation {
            id: settling
            target: pager
            property: "contentX"
            duration: 250
            easing.type: Easing.OutCubic
        }

        Row {
            id: slots
            Component.onCompleted: {
                for (let index = 0; index < onboarding.pageCount; ++index)
                    pageSlot.createObject(slots, { index: index })
            }
        }
    }

    Component {
        id: pageSlot
        PageSlot {}
    }

    component PageSlot: Item {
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
        source: Qt.resolvedUrl("../MainView.qml")
    }
    FullScreenCover {
        objectName: "conMainCover"
        presented: onboarding.isConMainScreenPresented
        accessibleName: qsTr("Main Menu")
        source: Qt.resolvedUrl("../ConMainView.qml")
    }
}
