import QtQuick

// A screen presented over the whole window, bound to `presented`. Once it has slid in, what it covers is
// hidden, so it is neither drawn nor read out by a screen reader; it comes back as the cover starts to leave.
PresentationHost {
    id: cover

    readonly property Item item: loader.item as Item
    // One binding per hidden item; each puts the item's own visibility back when it is released.
    property list<Binding> hidings

    onFullyShownChanged: fullyShown ? hideCovered() : showCovered()
    Component.onDestruction: showCovered()

    function hideCovered() {
        if (!parent)
            return
        for (const item of parent.children) {
            if (item === cover)
                break // the rest lies above
            if (item.visible && item.z <= cover.z)
                hidings.push(hiding.createObject(cover, { target: item }))
        }
    }

    function showCovered() {
        const released = Array.from(hidings)
        hidings = []
        for (const binding of released) {
            binding.when = false
            binding.destroy()
        }
    }

    Component {
        id: hiding
        Binding {
            property: "visible"
            value: false
            restoreMode: Binding.RestoreBindingOrValue
        }
    }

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
