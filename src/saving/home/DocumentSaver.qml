pragma ComponentBehavior: Bound
import QtQuick
import Qt.labs.folderlistmodel
import Quillet

// The export sheet's content: where to save the fetched video. The user names the file and walks to a
// folder; "Save" puts the video there (never in place of another file) and closes the sheet, or keeps it open
// and says why it could not. A long copy shows its progress, and Cancel stops it. Closing the sheet any other
// way (Cancel, a drag, Escape) is a cancel, logged once.
Item {
    id: saver

    property url fileURL
    property string suggestedName
    // A name handed over after the sheet was built replaces the file's own.
    onSuggestedNameChanged: nameField.text = coordinator.freeName(saver.folder, saver.suggestedName)
    property url folder: coordinator.startFolder()
    readonly property bool canSave: !coordinator.saving && nameField.text.trim().length > 0
                                    && nameField.text.indexOf("/") < 0
                                    && nameField.text !== "." && nameField.text !== ".."
    // what the video will be called: the typed name, or the next free one when that is taken
    readonly property string savedName: canSave ? coordinator.freeName(saver.folder, nameField.text) : ""

    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Save Video")

    function save() {
        coordinator.save(saver.fileURL, saver.folder, nameField.text)
    }

    function cancel() {
        if (coordinator.saving) {
            coordinator.stopSaving() // the sheet stays, for another place or name
            return
        }
        coordinator.wasCancelled()
        saver.Presentation.dismiss()
    }

    Coordinator {
        id: coordinator
        awaitsOutcome: true
        onSaved: saver.Presentation.dismiss()
    }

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
            font.pixelSize: Theme.headlineSize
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
        enabled: !coordinator.saving
        anchors { top: bar.bottom; left: parent.left; right: parent.right; margins: 16 }
        spacing: 12

        LineField {
            id: nameField
            objectName: "nameField"
            width: parent.width
            padding: 14
            // set once: a later change of folder keeps what the user typed
            Component.onCompleted: text = coordinator.freeName(saver.folder, saver.suggestedName || coordinator.fileName(saver.fileURL))
            font.pixelSize: Theme.calloutSize
            color: Theme.text
            Accessible.name: qsTr("File name")
        }
        AccessibleText {
            objectName: "takenNotice"
            width: parent.width
            visible: saver.savedName.length > 0 && saver.savedName !== nameField.text
            text: qsTr("A file with this name is already there: the video will be saved as “%1”.").arg(saver.savedName)
            font.pixelSize: Theme.captionSize
            color: Theme.gray
            wrapMode: Text.Wrap
        }
        ProgressStrip {
            objectName: "saveProgress"
            width: parent.width
            visible: coordinator.saving
            value: coordinator.progress
            Accessible.name: qsTr("Saving the video")
        }
        AccessibleText {
            objectName: "saveFailure"
            width: parent.width
            visible: text.length > 0
            text: coordinator.failureReason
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
                visible: coordinator.displayPath(saver.folder) !== "/"
                onClicked: saver.folder = coordinator.parentFolder(saver.folder)
            }
            AccessibleText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - up.width - 8
                text: coordinator.displayPath(saver.folder)
                font.pixelSize: Theme.subheadlineSize
                font.weight: Font.DemiBold
                elide: Text.ElideMiddle
            }
        }
    }

    ListView {
        id: list
        objectName: "folderList"
        enabled: !coordinator.saving
        anchors { top: form.bottom; topMargin: 12; left: parent.left; right: parent.right; bottom: parent.bottom }
        clip: true
        model: folders
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Folders")

        delegate: Item {
            id: row
            required property string fileName
            required property url fileUrl
            width: ListView.view.width
            height: 48
            Accessible.role: Accessible.Button
            Accessible.name: fileName
            Accessible.onPressAction: saver.folder = row.fileUrl

            SystemIcon {
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                name: "folder"
                color: Theme.blue
            }
            AccessibleText {
                anchors { left: parent.left; leftMargin: 52; right: parent.right; rightMargin: 40; verticalCenter: parent.verticalCenter }
                text: row.fileName
                font.pixelSize: Theme.calloutSize
                elide: Text.ElideRight
            }
            SystemIcon {
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                name: "chevron.right"
                color: Theme.gray
            }
            Rectangle { anchors { left: parent.left; leftMargin: 52; right: parent.right; bottom: parent.bottom } height: 1; color: Theme.separator }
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
