import QtQuick
import Quillet

// The result of a game: the score, and two ways to play again.
Rectangle {
    id: finish

    property int score: 0
    property int total: 0
    signal restart()

    color: Theme.background

    Column {
        anchors.verticalCenter: parent.verticalCenter
        x: Theme.padding
        width: finish.width - 2 * Theme.padding
        spacing: 24

        AccessibleText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("🎉 Quiz Completed")
            font.pixelSize: Theme.largeTitleSize
            font.weight: Font.Bold
        }
        AccessibleText {
            objectName: "scoreLine"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("You scored %1 out of %2").arg(finish.score).arg(finish.total)
            font.pixelSize: Theme.title2Size
            // Below half, counted in whole questions (2 of 5 is already green).
            color: finish.score < Math.trunc(finish.total / 2) ? Theme.red : Theme.green
        }
        AppButton {
            objectName: "restartButton"
            x: Theme.padding
            width: parent.width - 2 * Theme.padding
            text: qsTr("Restart Quiz")
            cornerRadius: 14
            fontSize: Theme.bodySize
            fontWeight: Font.Normal
            onClicked: finish.restart()
        }
        AppButton {
            objectName: "backToMenuButton"
            // leaves the result like a back button, so Escape does the same
            Presentation.closes: true
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Back to Menu")
            fill: "transparent"
            textColor: Theme.gray
            fontSize: Theme.bodySize
            fontWeight: Font.Normal
            padding: 8
            onClicked: finish.restart()
        }
    }
}
