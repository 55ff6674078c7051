import QtQuick
import Quillet

// A card that slides up over the window, bound to `presented`; dragging it down closes it.
PresentationHost {
    id: sheet

    readonly property int topGap: 44

    container: screen

    Rectangle {
        anchors.fill: parent
        color: Theme.shadow
        opacity: 0.3 * Math.max(0, 1 - sheet.offset / Math.max(1, sheet.height))
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        id: panel
        width: sheet.width
        height: sheet.height - sheet.topGap
        y: sheet.topGap + sheet.offset
        radius: 12
        color: Theme.background
        clip: true

        DragHandler {
            id: drag
            target: null
            xAxis.enabled: false
            onTranslationChanged: if (active) sheet.offset = Math.max(0, translation.y)
            onActiveChanged: {
                if (active)
                    return
                if (translation.y > panel.height / 4)
                    sheet.dismiss()
                else
                    sheet.open()
            }
        }

        Rectangle {
            id: grabber
            width: 36
            height: 5
            radius: 2.5
            color: Theme.sheetGrabber
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            Presentation.closes: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Close")
            Accessible.onPressAction: sheet.dismiss()
        }

        Item {
            id: screen
            anchors.fill: parent
            anchors.topMargin: 14
        }
    }
}
