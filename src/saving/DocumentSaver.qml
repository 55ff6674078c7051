import QtQuick
import QtQuick.Controls.Basic
import Qt.labs.folderlistmodel
import Quillet

// The export sheet's content: where to save the fetched video. The user names the file and walks to a
// folder; "Save" copies the video there, "Cancel" leaves it. Either way the sheet closes.
Item {
    id: saver

    property url fileURL
    readonly property url suggestion: coordinator.suggestedDestination(fileURL)
    property url folder: parentOf(suggestion)
    readonly property string destination: String(folder).replace(/\/$/, "") + "/" + nameField.text.trim()
    readonly property bool canSave: nameField.text.trim().length > 0 && nameField.text.indexOf("/") < 0

    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Save Video")

    function parentOf(url: url): url {
        const path = String(url).replace(/^file:\/\//, "")
        return "file://" + (path.substring(0, path.lastIndexOf("/")) || "/")
    }

    function save() {
        coordinator.didPickDocuments(saver.fileURL, [saver.destination])
        Presentation.dismiss(saver)
    }

    function cancel() {
        coordinator.wasCancelled()
        Presentation.dismiss(saver)
    }

    Coordinator { id: coordinator }

    FolderListModel {
        id: folders
        folder: saver.folder
        showFiles: false
        showDotAndDotDot: false
        showHidden: false
        sortField: FolderListModel.Name
    }

    // A bar as the system's export picker has it: Cancel, the title, Save.
    Item {
        id: bar
        width: parent.width
        height: 44
        AppButton {
            objectName: "cancelButton"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            text: qsTr("Cancel")
            fill: "transparent"
            textColor: Theme.blue
            fontWeight: Font.Normal
            onClicked: saver.cancel()
        }
        AccessibleText {
            anchors.centerIn: parent
            text: qsTr("Save Video")
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        AppButton {
            objectName: "saveButton"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            text: qsTr("Save")
            enabled: saver.canSave
            fill: "transparent"
            textColor: Theme.blue
            onClicked: saver.save()
        }
    }

    Column {
        id: form
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16 }
        spacing: 12

        TextField {
            id: nameField
            objectName: "nameField"
            width: parent.width
            padding: 14
            text: String(saver.suggestion).substring(String(saver.suggestion).lastIndexOf("/") + 1)
            font.family: Theme.fontFamily
            font.pixelSize: 16
            color: "black"
            selectByMouse: true
            Accessible.name: qsTr("File name")
            background: Rectangle { radius: 12; color: Theme.grayAt(0.1) }
        }
        AccessibleText {
            objectName: "replaceNotice"
            width: parent.width
            visible: saver.canSave && coordinator.exists(saver.destination)
            text: qsTr("A file with this name is already there and will be replaced.")
            font.pixelSize: Theme.captionSize
            color: Theme.red
            wrapMode: Text.Wrap
        }
        Row {
            width: parent.width
            spacing: 8
            RoundIconButton {
                id: up
                objectName: "upButton"
                icon: "chevron.left"
                accessibleName: qsTr("Enclosing folder")
                visible: String(saver.folder) !== "file:///"
                onClicked: saver.folder = saver.parentOf(saver.folder)
            }
            AccessibleText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - up.width - 8
                text: decodeURIComponent(String(saver.folder).replace("file://", "")) || "/"
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideMiddle
            }
        }
    }

    ListView {
        id: list
        objectName: "folderList"
        anchors { top: form.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: folders
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Folders")

        delegate: Item {
            id: row
            required property string fileName
            required property url fileUrl
            width: list.width
            height: 48
            Accessible.role: Accessible.Button
            Accessible.name: fileName
            Accessible.onPressAction: saver.folder = fileUrl

            SystemIcon {
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                name: "folder"
                color: Theme.blue
            }
            AccessibleText {
                anchors { left: parent.left; leftMargin: 52; right: parent.right; rightMargin: 40; verticalCenter: parent.verticalCenter }
                text: row.fileName
                font.pixelSize: 16
                elide: Text.ElideRight
            }
            SystemIcon {
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                name: "chevron.right"
                color: Theme.gray
            }
            Rectangle { anchors { left: parent.left; leftMargin: 52; right: parent.right; bottom: parent.bottom } height: 1; color: "#E5E5EA" }
            MouseArea { anchors.fill: parent; onClicked: saver.folder = row.fileUrl }
        }

        AccessibleText {
            anchors.centerIn: parent
            visible: list.count === 0
            text: qsTr("No folders here")
            color: Theme.gray
        }
    }
}
