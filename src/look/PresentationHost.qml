import QtQuick

// What full-screen covers and sheets share: bound to `presented`, shown over the whole window, content built
// afresh on each opening, slid in from the bottom, and torn down after sliding out.
// Closing emits `dismissed` first, so an owner that binds `presented: flag` sets `flag = false` in
// `onDismissed` and keeps its binding; without such a handler `presented` itself is set back to false.
FocusScope {
    id: host

    property bool presented: false
    property Component content: null
    // or the address of the screen, for screens that present their presenter
    property url source
    property string accessibleName
    readonly property bool isPresentation: true
    readonly property bool contentActive: showing
    // How far the content is pushed down, 0 when fully shown.
    property real offset: height

    property bool showing: false
    signal dismissed()
    signal closed()

    visible: showing
    z: 1000
    Accessible.role: Accessible.Dialog
    Accessible.name: accessibleName

    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()

    function open() {
        const window = Window.window
        if (window && parent !== window.contentItem)
            parent = window.contentItem // above everything the window shows, tab bars included
        if (showing && slide.running && slide.to > 0)
            showing = false // reopened while sliding out: the screen is built afresh all the same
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
    }

    function dismiss() {
        dismissed()
        if (presented)
            presented = false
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

    Keys.onEscapePressed: dismiss()
}
