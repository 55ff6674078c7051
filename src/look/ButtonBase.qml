import QtQuick

// What every button shares, on plain items: it fires on a pointer release inside it, on Space, Enter or
// Return while it has the keyboard focus, and on the accessibility "press" action; a click takes the focus,
// as a desktop button does. The look is up to the button built on it.
Item {
    id: control

    property string text
    // held down by the pointer or a key
    readonly property bool down: mouse.pressed || keyDown
    readonly property alias pressed: mouse.pressed
    property bool keyDown: false
    signal clicked()

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onPressAction: if (enabled) clicked()

    onActiveFocusChanged: if (!activeFocus) keyDown = false
    onEnabledChanged: if (!enabled) keyDown = false

    function isPressKey(key: int): bool {
        return key === Qt.Key_Space || key === Qt.Key_Return || key === Qt.Key_Enter || key === Qt.Key_Select
    }

    Keys.onPressed: event => {
        if (!isPressKey(event.key))
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            keyDown = true
    }
    Keys.onReleased: event => {
        if (!isPressKey(event.key) || event.isAutoRepeat)
            return
        event.accepted = true
        if (!keyDown)
            return
        keyDown = false
        clicked()
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onPressed: control.forceActiveFocus(Qt.MouseFocusReason)
        onClicked: control.clicked()
    }
}
