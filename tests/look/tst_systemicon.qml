import QtQuick
import QtTest
import Quillet
import QuilletTest

TestCase {
    name: "SystemIcon"

    Component { id: iconComponent; SystemIcon { name: "" } }

    // Every icon the screens name, as read from their sources.
    function test_everyIconNameHasAGlyph_data() {
        return QmlSources.iconNames().map(name => ({ tag: name, name: name }))
    }

    function test_everyIconNameHasAGlyph(data) {
        const icon = createTemporaryObject(iconComponent, this, { name: data.name })
        verify(icon.hasGlyph(data.name))
        compare(icon.text.length, 1)
        compare(icon.font.family, "Material Icons")
        // laid out as the icon font's square glyph, not as nothing or as another font's character
        fuzzyCompare(icon.contentWidth, icon.font.pixelSize, 1)
    }

    function test_theScreensNameIcons() {
        const names = QmlSources.iconNames()
        for (const name of ["chevron.left", "chevron.right", "trash", "tray"])
            verify(names.includes(name), name + " among " + names)
    }
}
