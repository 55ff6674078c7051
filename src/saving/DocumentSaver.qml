import QtQuick
import QtQuick.Dialogs
import Quillet

// The export sheet's content: a save dialog for the fetched file; the chosen place gets a copy. Either way
// the sheet closes when the dialog does.
Item {
    id: saver

    property url fileURL
    readonly property alias dialog: dialog

    Accessible.role: Accessible.Dialog
    Accessible.name: qsTr("Save Video")

    Coordinator { id: coordinator }

    FileDialog {
        id: dialog
        title: qsTr("Save Video")
        fileMode: FileDialog.SaveFile
        // Found on completion only, before the sheet has placed this item in the window: follow it instead.
        parentWindow: saver.Window.window
        // The app's own dialog inside the window, the same on every platform (and under offscreen).
        options: FileDialog.DontUseNativeDialog
        nameFilters: [qsTr("Videos (*.mp4)")]
        defaultSuffix: "mp4"
        onAccepted: {
            coordinator.didPickDocuments(saver.fileURL, [selectedFile])
            Presentation.dismiss(saver)
        }
        onRejected: {
            coordinator.wasCancelled()
            Presentation.dismiss(saver)
        }
    }

    function openDialog() {
        const destination = coordinator.suggestedDestination(saver.fileURL).toString()
        dialog.currentFolder = destination.substring(0, destination.lastIndexOf("/"))
        dialog.selectedFile = destination
        dialog.open()
    }

    // The dialog needs the window the sheet shows this in, which the item only has once it is placed.
    Component.onCompleted: if (saver.fileURL.toString() !== "") Qt.callLater(openDialog)
}
