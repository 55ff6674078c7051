import QtQuick

// Text that screen readers and UI automation can see.
Text {
    color: "black"
    font.family: "Inter"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
