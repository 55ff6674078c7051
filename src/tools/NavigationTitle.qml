import QtQuick
import Quillet

// The title bar of a sheet's own navigation container: the title centred, bold, at the top.
Item {
    id: bar

    property alias text: title.text

    width: parent ? parent.width : 0
    height: 44

    AccessibleText {
        id: title
        anchors.centerIn: parent
        font.pixelSize: Theme.headlineSize
        font.weight: Font.Bold
        Accessible.role: Accessible.TitleBar
    }
}
