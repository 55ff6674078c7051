pragma ComponentBehavior: Bound
import QtQuick
import Quillet

// The tabbed main screen: home, library and settings, each kept alive with its state across tab switches.
Rectangle {
    id: mainView

    property int selectedTab: 0
    property string urlOrSearch: ""
    // The tabs shown so far, one bit each: the library and the settings are built when first shown, then kept.
    property int shownTabs: 0

    onSelectedTabChanged: shownTabs |= 1 << selectedTab
    Component.onCompleted: shownTabs |= 1 << selectedTab

    color: Theme.background

    // The pages fill the space above the tab bar; only the selected one is shown.
    Item {
        id: pages
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: tabBar.top }

        HomeContentView {
            objectName: "homeTab"
            anchors.fill: parent
            visible: mainView.selectedTab === 0
            showBackButton: false
            urlOrSearch: mainView.urlOrSearch
            onUrlOrSearchChanged: mainView.urlOrSearch = urlOrSearch
        }
        // Loaded by address when first shown, so their types are not loaded before.
        Item {
            id: librarySlot
            anchors.fill: parent
            visible: mainView.selectedTab === 1
            readonly property bool shown: (mainView.shownTabs & (1 << 1)) !== 0
            onShownChanged: if (shown) mainView.buildPage(librarySlot, "../tools/library/LibraryView.qml", "libraryTab")
        }
        Item {
            id: settingsSlot
            anchors.fill: parent
            visible: mainView.selectedTab === 2
            readonly property bool shown: (mainView.shownTabs & (1 << 2)) !== 0
            onShownChanged: if (shown) mainView.buildPage(settingsSlot, "SettingsView.qml", "settingsTab")
        }
    }

    function buildPage(slot: Item, file: string, name: string) {
        const component = Qt.createComponent(Qt.resolvedUrl(file))
        const page = component.createObject(slot, { objectName: name, showBackButton: false }) as Item
        if (page)
            page.anchors.fill = slot
        else
            console.warn("Could not build the tab:", component.errorString())
    }

    component TabButton: Item {
        id: tab
        required property int index
        required property string image
        required property string name
        readonly property bool selected: mainView.selectedTab === tab.index

        objectName: "tab" + index
        width: tabBar.width / 3
        height: parent.height
        Accessible.role: Accessible.PageTab
        Accessible.name: name
        Accessible.selected: selected
        Accessible.onPressAction: mainView.selectedTab = tab.index

        // drawn from PNGs rendered from the SVGs at 1x, 2x and 3x when the app is built, so this screen loads
        // neither the SVG renderer nor the other image format plugins
        RasterIcon {
            objectName: "icon"
            anchors.centerIn: parent
            width: 28
            height: 28
            source: Theme.rasterAsset(tab.image)
            // The selected tab is tinted with the accent, black; the others are dimmed.
            opacity: tab.selected ? 1 : 0.35
        }
        MouseArea {
            anchors.fill: parent
            onClicked: mainView.selectedTab = tab.index
        }
    }

    Rectangle {
        id: tabBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 64
        color: Theme.tabBarBackground
        Accessible.role: Accessible.PageTabList

        Divider { width: parent.width }

        Row {
            anchors.fill: parent
            anchors.bottomMargin: 14
            // Three tabs written out rather than repeated from a model: nothing else on this screen needs the
            // models library at rest.
            TabButton { index: 0; image: "main"; name: qsTr("Home") }
            TabButton { index: 1; image: "library"; name: qsTr("Library") }
            TabButton { index: 2; image: "settings"; name: qsTr("Settings") }
        }
    }
}
