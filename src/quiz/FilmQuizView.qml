pragma ComponentBehavior: Bound
import QtQuick
import Quillet

// The film quiz: five questions, one answer each, then the result view over the quiz. A new game is drawn each
// time the screen is built.
Rectangle {
    id: view

    readonly property FilmQuiz quiz: game

    color: Theme.background
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("🎬 Film Quiz")

    FilmQuiz { id: game }

    Component.onCompleted: game.drawQuestions()

    Flickable {
        anchors.fill: parent
        contentHeight: stack.height + 2 * Theme.padding
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        Column {
            id: stack
            x: Theme.padding
            y: Theme.padding
            width: view.width - 2 * Theme.padding
            spacing: 20

            Item {
                width: stack.width
                height: back.height

                BackButton {
                    id: back
                    x: Theme.padding
                }
                AccessibleText {
                    objectName: "counter"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.padding
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Question %1/%2").arg(game.currentQuestionIndex + 1).arg(game.totalQuestions)
                    font.pixelSize: Theme.calloutSize
                    font.weight: Font.DemiBold
                    color: Theme.gray
                }
            }

            AccessibleText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("🎬 Film Quiz")
                font.pixelSize: Theme.titleSize
                font.weight: Font.Bold
            }

            Column {
                objectName: "questionBlock"
                visible: game.hasCurrentQuestion
                width: stack.width
                spacing: 20

                AccessibleText {
                    objectName: "question"
                    width: parent.width
                    padding: Theme.padding
                    text: game.currentQuestion.question
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.title3Size
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                Repeater {
                    model: game.currentQuestion.options

                    AppButton {
                        id: option

                        required property string modelData
                        required property int index
                        readonly property bool dimmed: game.selectedAnswer !== undefined
                                                       && game.selectedAnswer !== modelData

                        objectName: "option" + index
                        width: stack.width
                        text: modelData
                        fontSize: Theme.bodySize
                        fontWeight: Font.Normal
                        enabled: !game.showResult
                        opacity: dimmed ? 0.4 : 1
                        // Answered options keep their colour; only the dimming tells them apart.
                        fillOpacity: 1
                        onClicked: game.selectAnswer(modelData)

                        Behavior on opacity { NumberAnimation { duration: 200 } }
                    }
                }

                AccessibleText {
                    objectName: "resultLine"
                    visible: game.showResult
                    anchors.horizontalCenter: parent.horizontalCenter
                    padding: Theme.padding
                    text: game.selectedAnswerIsCorrect ? qsTr("✅ Correct!") : qsTr("❌ Wrong")
                    color: game.selectedAnswerIsCorrect ? Theme.green : Theme.red
                    font.pixelSize: Theme.headlineSize
                    font.weight: Font.DemiBold
                }

                AppButton {
                    objectName: "nextButton"
                    visible: game.showResult
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Next")
                    fill: "transparent"
                    textColor: Theme.blue
                    fontSize: Theme.bodySize
                    fontWeight: Font.Normal
                    padding: 8
                    onClicked: game.nextQuestion()
                }
            }
        }
    }

    FullScreenCover {
        id: finishCover
        objectName: "finishCover"

        accessibleName: qsTr("🎉 Quiz Completed")
        content: Component {
            QuizFinishView {
                // The result as it was when the game ended, not as the restart changes it while sliding away.
                Component.onCompleted: {
                    score = game.score
                    total = game.totalQuestions
                }
                onRestart: game.restartQuiz()
            }
        }
        // Closed some other way (Escape): leave the finished game behind as the buttons would.
        onPresentedChanged: if (!presented && game.showFinish) game.restartQuiz()
    }
    Binding {
        target: finishCover
        property: "presented"
        value: game.showFinish
    }
}
