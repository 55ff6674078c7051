import QtQuick
import Quillet

// Text that screen readers and UI automation can see.
Text {
    color: Theme.text
    font.family: Theme.fontFamily
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
