import QtQuick
import Quillet

// The description generator: a video title in, a one-sentence description out, chosen by keywords.
Rectangle {
    id: screen

    readonly property DescriptionGenerator generator: descriptionGenerator

    color: Theme.background
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Description AI")

    DescriptionGenerator { id: descriptionGenerator }

    NavigationTitle {
        id: bar
        text: qsTr("Description AI")
    }

    Column {
        id: stack
        anchors.top: bar.bottom
        anchors.topMargin: Theme.padding
        x: Theme.padding
        width: screen.width - 2 * Theme.padding
        spacing: 16

        AccessibleText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("🧠 Smart Description")
            font.pixelSize: Theme.title2Size
            font.weight: Font.Bold
        }

        RoundedBorderField {
            objectName: "titleField"
            width: stack.width
            placeholderText: qsTr("Enter video title")
            onTextChanged: descriptionGenerator.inputTitle = text
        }

        AppButton {
            objectName: "generateButton"
            width: stack.width
            text: qsTr("Generate")
            fill: Theme.withOpacity(Theme.green, 0.2)
            textColor: Theme.blue
            cornerRadius: 10
            fontSize: Theme.bodySize
            fontWeight: Font.Normal
            onClicked: descriptionGenerator.generate()
        }

        Rectangle {
            objectName: "descriptionArea"
            visible: descriptionGenerator.generated !== ""
            width: stack.width
            height: descriptionText.implicitHeight
            radius: 8
            color: Theme.grayAt(0.1)

            AccessibleText {
                id: descriptionText
                objectName: "descriptionText"
                width: parent.width
                padding: Theme.padding
                text: descriptionGenerator.generated
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodySize
            }
        }
    }
}
