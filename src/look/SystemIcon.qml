import QtQuick
import Quillet

// A system icon by its name, drawn from the icon font.
Text {
    id: icon

    required property string name
    property int size: 18

    // Every icon name the screens use, mapped to its glyph.
    readonly property var glyphs: ({
        "chevron.left": "\ue5cb",
        "chevron.right": "\ue5cc",
        "trash": "\ue872",
        "tray": "\ue156",
        "square.and.arrow.down": "\uf090",
        "square.and.arrow.up": "\ue6b8",
        "books.vertical": "\ue02f",
        "gearshape": "\ue8b8",
        "questionmark.circle": "\ue8fd",
        "brain.head.profile": "\uea4a",
        "ellipsis.circle": "\ue5d3",
        "lightbulb": "\ue0f0",
        "text.bubble": "\ue0cb",
        "doc.on.doc": "\ue14d",
        "xmark": "\ue5cd",
        "sparkles": "\ue65f",
        "folder": "\ue2c7",
        "exclamationmark.triangle": "\ue002"
    })

    function hasGlyph(iconName: string): bool {
        return glyphs[iconName] !== undefined
    }

    text: glyphs[name] ?? ""
    font.family: Theme.iconFontFamily
    font.pixelSize: Math.round(size * 1.2)
    color: Theme.text
    Accessible.ignored: true
}
