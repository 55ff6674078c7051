pragma Singleton
import QtQuick

// The dismiss action: closes the full-screen cover or sheet that shows the given item.
QtObject {
    function dismiss(item: Item): bool {
        for (let node = item; node; node = node.parent) {
            if (node.isPresentation === true) {
                node.dismiss()
                return true
            }
        }
        return false
    }
}
