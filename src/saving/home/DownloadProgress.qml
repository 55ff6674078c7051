import QtQuick
import Quillet

// What the home screen shows while a download runs: a spinner, the progress with its text, and Cancel.
Column {
    id: loading

    required property HomeSubmission submission

    objectName: "loading"
    visible: loading.submission.isLoading
    anchors.centerIn: parent
    padding: Theme.padding
    spacing: 8

    BusySpinner {
        anchors.horizontalCenter: parent.horizontalCenter
        running: loading.visible
    }
    AccessibleText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("Downloading...")
        font.pixelSize: Theme.headlineSize
        color: Theme.gray
    }
    ProgressStrip {
        objectName: "downloadProgress"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 240
        visible: loading.submission.canCancel
        // a moving bar while the size is unknown
        indeterminate: !loading.submission.sizeKnown
        value: loading.submission.progress
        Accessible.name: progressText.text
    }
    AccessibleText {
        id: progressText
        objectName: "progressText"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: loading.submission.canCancel && text.length > 0
        text: loading.submission.progressText
        font.pixelSize: Theme.footnoteSize
        color: Theme.gray
    }
    AppButton {
        objectName: "cancelDownloadButton"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: loading.submission.canCancel
        text: qsTr("Cancel")
        fill: "transparent"
        textColor: Theme.blue
        fontWeight: Font.Normal
        onClicked: loading.submission.cancel()
    }
}
