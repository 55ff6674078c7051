import QtQuick
import Quillet

// The thin line under a screen's title.
Rectangle {
    implicitHeight: 1
    height: 1
    color: Theme.separator
}
