import QtQuick

// A screen presented over the whole window, bound to `presented`. Once it has slid in, what it covers is
// hidden, so it is neither drawn nor read out by a screen reader; it comes back as the cover starts to leave.
PresentationHost {
    id: cover

    // One binding per hidden item; each puts the item's own visibility back when it is released.
    property var hidings: []

    container: screen

    onFullyShownChanged: fullyShown ? hideCovered() : showCovered()
    Component.onDestruction: showCovered()

    function hideCovered() {
        if (!parent)
            return
        const shown = []
        for (let i = 0; i < parent.children.length; ++i) {
            const item = parent.children[i]
            if (item === cover)
                break // the rest lies above
            if (item.visible && item.z <= cover.z)
                shown.push(item)
        }
        // created after the walk: hiding an item must not change the list being walked
        hidings = shown.map(item => hiding.createObject(cover, { target: item }))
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

    Item {
        id: screen
        width: cover.width
        height: cover.height
        y: cover.offset
    }
}
