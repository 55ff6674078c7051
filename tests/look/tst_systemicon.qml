import QtQuick
import QtTest
import Quillet

TestCase {
    name: "SystemIcon"

    Component { id: iconComponent; SystemIcon { name: "" } }

    // Every icon the screens name.
    function test_everyIconNameHasAGlyph_data() {
        return ["chevron.left", "chevron.right", "trash", "tray", "square.and.arrow.down", "books.vertical",
                "gearshape", "questionmark.circle", "brain.head.profile", "ellipsis.circle", "lightbulb",
                "text.bubble"].map(name => ({ tag: name, name: name }))
    }

    function test_everyIconNameHasAGlyph(data) {
        const icon = createTemporaryObject(iconComponent, this, { name: data.name })
        verify(icon.hasGlyph(data.name))
        compare(icon.text.length, 1)
        compare(icon.font.family, "Material Icons")
    }
}
