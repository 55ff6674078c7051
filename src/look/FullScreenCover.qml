import QtQuick

// A screen presented over the whole window, bound to `presented`.
PresentationHost {
    id: cover

    readonly property Item item: loader.item

    MouseArea {
        // keeps taps from reaching the screen underneath
        anchors.fill: parent
        enabled: cover.showing
    }

    Loader {
        id: loader
        width: cover.width
        height: cover.height
        y: cover.offset
        active: cover.contentActive
        sourceComponent: cover.content
        source: cover.source
        focus: true
    }
}
