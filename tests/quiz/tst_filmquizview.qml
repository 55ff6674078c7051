import QtQuick
import QtTest
import Quillet
import QuilletTest

// TestCase itself is invisible: screens go on a visible stage.
Item {
    id: root
    width: 390
    height: 844

    Component {
        id: quizComponent
        FilmQuizView {
            anchors.fill: parent
        }
    }
    Component {
        id: finishComponent
        QuizFinishView {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "FilmQuizView"
        when: windowShown

        function find(parentItem, name) {
            const item = findChild(parentItem, name)
            verify(item, "no " + name)
            return item
        }

        function option(view, index) {
            return find(view, "option" + index)
        }

        // Clicks an item once its column has placed it.
        function tap(item) {
            tryVerify(() => !isPolishScheduled(item.parent))
            mouseClick(item)
        }

        function answer(view, right) {
            const question = view.quiz.currentQuestion
            const index = right ? question.options.indexOf(question.correct)
                                : question.options.findIndex(o => o !== question.correct)
            const button = option(view, index)
            tap(button)
            return index
        }

        function test_firstQuestionIsShownWithItsOptionsInStoredOrder() {
            const view = createTemporaryObject(quizComponent, root)
            compare(find(view, "counter").text, "Question 1/5")
            const question = view.quiz.currentQuestion
            compare(find(view, "question").text, question.question)
            for (let i = 0; i < 3; ++i)
                compare(option(view, i).text, question.options[i])
            verify(!find(view, "resultLine").visible)
            verify(!find(view, "nextButton").visible)
        }

        function test_wrongAnswerDimsTheOthersAndLocksTheOptions() {
            const view = createTemporaryObject(quizComponent, root)
            const chosen = answer(view, false)
            const result = find(view, "resultLine")
            tryCompare(result, "visible", true)
            compare(result.text, "❌ Wrong")
            compare(result.color, Theme.red)
            for (let i = 0; i < 3; ++i)
                tryCompare(option(view, i), "opacity", i === chosen ? 1 : 0.4)
            compare(view.quiz.score, 0)
            if (Screenshots.dir) {
                waitForRendering(view)
                grabImage(view).save(Screenshots.dir + "/quiz.png")
            }

            // The right option can no longer be taken.
            const question = view.quiz.currentQuestion
            tap(option(view, question.options.indexOf(question.correct)))
            compare(view.quiz.score, 0)
            compare(result.text, "❌ Wrong")
        }

        function test_gamePlaysThroughToTheResultAndRestarts() {
            const view = createTemporaryObject(quizComponent, root)
            const pattern = [true, false, true, false, false] // 2 of 5: green
            for (let i = 0; i < 5; ++i) {
                compare(find(view, "counter").text, "Question " + (i + 1) + "/5")
                answer(view, pattern[i])
                const result = find(view, "resultLine")
                tryCompare(result, "visible", true)
                compare(result.text, pattern[i] ? "✅ Correct!" : "❌ Wrong")
                compare(result.color, pattern[i] ? Theme.green : Theme.red)
                tap(find(view, "nextButton"))
            }
            const cover = find(view, "finishCover")
            tryVerify(() => cover.item !== null && cover.offset === 0)
            const scoreLine = find(cover.item, "scoreLine")
            compare(scoreLine.text, "You scored 2 out of 5")
            compare(scoreLine.color, Theme.green)
            if (Screenshots.dir) {
                waitForRendering(cover.item)
                grabImage(cover.item).save(Screenshots.dir + "/quiz-result.png")
            }

            tap(find(cover.item, "backToMenuButton"))
            tryCompare(cover, "showing", false)
            compare(view.quiz.showFinish, false)
            compare(view.quiz.score, 0)
            compare(find(view, "counter").text, "Question 1/5")
            verify(find(view, "questionBlock").visible)
        }

        // The result shows a way back, so Escape leaves it as that button does.
        function test_escapeLeavesTheResultForANewGame() {
            const view = createTemporaryObject(quizComponent, root)
            for (let i = 0; i < 5; ++i) {
                answer(view, true)
                tap(find(view, "nextButton"))
            }
            const cover = find(view, "finishCover")
            tryCompare(cover, "fullyShown", true)
            keyClick(Qt.Key_Escape)
            tryCompare(cover, "showing", false)
            compare(view.quiz.showFinish, false)
            compare(view.quiz.score, 0)
        }

        function test_restartButtonStartsANewGame() {
            const view = createTemporaryObject(quizComponent, root)
            for (let i = 0; i < 5; ++i) {
                answer(view, true)
                tap(find(view, "nextButton"))
            }
            const cover = find(view, "finishCover")
            tryVerify(() => cover.item !== null && cover.offset === 0)
            compare(find(cover.item, "scoreLine").text, "You scored 5 out of 5")
            tap(find(cover.item, "restartButton"))
            tryCompare(cover, "showing", false)
            compare(view.quiz.currentQuestionIndex, 0)
            compare(view.quiz.score, 0)
        }

        function test_scoreLineColour_data() {
            return [0, 1, 2, 3, 4, 5].map(score => ({ tag: "score " + score, score: score,
                                                     colour: score < 2 ? Theme.red : Theme.green }))
        }

        function test_scoreLineColour(data) {
            const finish = createTemporaryObject(finishComponent, root, { score: data.score, total: 5 })
            const line = find(finish, "scoreLine")
            compare(line.text, "You scored " + data.score + " out of 5")
            compare(line.color, data.colour)
        }
    }
}
