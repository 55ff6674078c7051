import QtQuick
import QtQuick.Controls.Basic
import Quillet

// The plot writer: a genre in, a short film plot from the chat-completion service out.
Rectangle {
    id: view

    readonly property PlotWriter writer: plotWriter

    color: Theme.background
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("🤖 AI Plot Writer")

    PlotWriter { id: plotWriter }

    Column {
        id: stack
        y: Theme.padding
        width: view.width
        spacing: 20

        Item {
            width: stack.width
            height: back.height
            BackButton {
                id: back
                x: Theme.padding
            }
        }

        AccessibleText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("🤖 AI Plot Writer")
            font.pixelSize: Theme.mediumTitleSize
            font.weight: Font.Bold
        }

        RoundedBorderField {
            objectName: "genreField"
            x: Theme.padding
            width: stack.width - 2 * Theme.padding
            placeholderText: qsTr("Enter genre or theme (e.g. sci-fi, romance)")
            onTextChanged: plotWriter.genre = text
        }

        AppButton {
            objectName: "generateButton"
            width: stack.width
            text: qsTr("Generate Plot")
            fontSize: Theme.bodySize
            fontWeight: Font.Normal
            enabled: plotWriter.canGenerate
            onClicked: plotWriter.generate()
        }

        // Why the last press gave no plot; it takes the place the spinner leaves.
        AccessibleText {
            objectName: "plotFailure"
            visible: !plotWriter.isLoading && text.length > 0
            x: Theme.padding
            width: stack.width - 2 * Theme.padding
            text: plotWriter.failureReason
            textFormat: Text.PlainText // the service's own words are quoted in it
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.red
            font.pixelSize: Theme.subheadlineSize
        }

        Column {
            objectName: "spinner"
            visible: plotWriter.isLoading
            anchors.horizontalCenter: parent.horizontalCenter
            padding: Theme.padding
            spacing: 8

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: plotWriter.isLoading
                implicitWidth: 32
                implicitHeight: 32
            }
            AccessibleText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Generating...")
                color: Theme.gray
                font.pixelSize: Theme.subheadlineSize
            }
        }

        Rectangle {
            objectName: "plotArea"
            visible: !plotWriter.isLoading && plotWriter.generatedPlot !== ""
            x: Theme.padding
            width: stack.width - 2 * Theme.padding
            // As tall as the plot, up to the bottom of the screen; longer plots scroll.
            height: Math.min(plotText.implicitHeight, view.height - stack.y - y - Theme.padding)
            radius: 12
            color: Theme.grayAt(0.1)
            clip: true

            Flickable {
                anchors.fill: parent
                contentHeight: plotText.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                AccessibleText {
                    id: plotText
                    objectName: "plotText"
                    width: parent.width
                    padding: Theme.padding
                    text: plotWriter.generatedPlot
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySize
                }
            }
        }
    }
}
