import QtQuick
import Quillet

// What full-screen covers and sheets share: bound to `presented`, shown over the whole window, content built
// afresh on each opening, slid in from the bottom, and torn down after sliding out.
// Closing emits `dismissed` first, so an owner that binds `presented: flag` sets `flag = false` in
// `onDismissed` and keeps its binding; without such a handler `presented` itself is set back to false.
// Escape and the back gesture close it only while one of its close controls is shown (an item marked with
// `Presentation.closes: true`), so a screen without a visible way out is never closed from the keyboard.
FocusScope {
    id: host

    property bool presented: false
    property Component content: null
    // or the address of the screen: its types are then loaded on the first opening, not with the presenter
    property url source
    // what the screen is built with; a Qt.binding() value keeps following the presenter
    property var properties: ({})
    property string accessibleName
    readonly property bool contentActive: showing
    // Where the screen goes, given by each kind of presentation; and the screen on show, built afresh on each
    // opening. Built with createObject rather than a Loader, so a component bound to its file's scope works.
    property Item container: host
    property Item item: null
    // How far the content is pushed down, 0 when fully shown.
    property real offset: height
    // Fully slid in and not on its way out.
    readonly property bool fullyShown: showing && presented && offset === 0

    property bool showing: false
    // Where the keyboard focus was before this opened; it goes back there when this closes.
    property Item focusBefore: null
    signal dismissed()
    signal closed()
    // the screen has just been built, for a presenter that follows its signals
    signal built(var screen)

    visible: showing
    z: 1000
    Accessible.role: Accessible.Dialog
    Accessible.name: accessibleName
    // what `Presentation.dismiss()` on the screen's items closes
    Presentation.presents: true
    Presentation.onDismissRequested: dismiss()

    onPresentedChanged: presented ? open() : close()
    onContentActiveChanged: contentActive ? build() : tearDown()
    Component.onCompleted: if (presented) open()

    function open() {
        const window = Window.window
        if (window && parent !== window.contentItem)
            parent = window.contentItem // above everything the window shows, tab bars included
        if (showing && slide.running && slide.to > 0)
            showing = false // reopened while sliding out: the screen is built afresh all the same
        if (window && !activeFocus)
            focusBefore = window.activeFocusItem
        showing = true
        slide.stop()
        slide.to = 0
        slide.start()
        forceActiveFocus()
    }

    function close() {
        if (!showing)
            return
        slide.stop()
        slide.to = height
        slide.start()
        const previous = focusBefore
        focusBefore = null
        if (previous)
            Qt.callLater(() => {
                if (!host.presented && previous && previous.visible) // not reopened in the meantime
                    previous.forceActiveFocus()
            })
    }

    function build() {
        if (!content && source == "")
            return
        const component = content ?? Qt.createComponent(source)
        // Plain values are given at creation; bindings (Qt.binding()) once it exists, as Qt 6.4 cannot
        // bind every property type (a url, for one) through createObject's initial properties.
        const values = {}
        const bindings = []
        for (const key in properties) {
            if (typeof properties[key] === "function")
                bindings.push(key)
            else
                values[key] = properties[key]
        }
        const screen = component.createObject(container, values) as Item
        if (!screen) {
            console.warn("Could not build the presented screen:", component.errorString())
            return
        }
        for (const key of bindings)
            screen[key] = properties[key]
        screen.anchors.fill = container
        screen.focus = true
        item = screen
        built(item) // (passing the local crashes the 6.4 QML compiler)
    }

    function tearDown() {
        if (item)
            item.destroy()
        item = null
    }

    function dismiss() {
        dismissed()
        if (presented)
            presented = false
    }

    function goBack(event: KeyEvent) {
        if (showing && presented && host.Presentation.closeControlShown())
            dismiss()
        else
            event.accepted = false
    }

    anchors.fill: parent

    NumberAnimation {
        id: slide
        target: host
        property: "offset"
        duration: 300
        easing.type: Easing.OutCubic
        onFinished: {
            if (host.presented || host.offset < host.height)
                return
            host.showing = false
            host.closed()
        }
    }

    Keys.onEscapePressed: event => host.goBack(event)
    Keys.onBackPressed: event => host.goBack(event)
}
