/*
 * Checks the film quiz game against a bank of questions that `allQuestions()` returns: the bank's
 * size and exact texts, how `drawQuestions` picks five distinct questions, and how answering,
 * moving on, finishing and restarting change the game state. Each test seeds its own
 * `QRandomGenerator` and hands it to the quiz, so every draw and every expected game is
 * reproducible. A game runs in a fixed order: draw, then for each question select an answer and
 * call `nextQuestion`, and `restartQuiz` begins a fresh game. `wrongOption` supplies a losing
 * answer for any question.
 */
#include "quiz/FilmQuiz.h"
#include "quiz/QuestionBank.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

// The slots are declared here and defined below, in the same order.
class TestFilmQuiz final : public QObject
{
    Q_OBJECT

private slots:
    void bankHoldsTwentyAnswerableQuestions();
    void bankTextsAreExact();
    void drawKeepsFiveDistinctQuestionsOfTheBank();
    void drawLeavesTheGameStateAlone();
    void drawsReachEveryQuestion();
    void answerIsScoredOnce();
    void nothingToAnswerBeforeTheDraw();
    void nextNeedsAnAnswer();
    void finishesAfterTheFifthQuestion_data();
    void finishesAfterTheFifthQuestion();
    void restartStartsANewGame();
};

namespace {

// Returns the first option that differs from the correct one, or an empty string if there is none.
// With three options and one correct answer per question, as the bank test checks, a wrong option
// always exists for bank questions.
QString wrongOption(const QuizQuestion &question)
{
    for (const QString &option : question.options) {
        if (option != question.correct)
            return option;
    }
    return {};
}

} // namespace

// Distinct question texts are checked by putting all 20 into a set, which must still hold 20
// entries afterwards.
void TestFilmQuiz::bankHoldsTwentyAnswerableQuestions()
{
    const QList<QuizQuestion> &bank = allQuestions();
    QCOMPARE(bank.size(), 20);
    QSet<QString> texts;
    for (int row = 0; row < bank.size(); ++row) {
        const QuizQuestion &question = bank.at(row);
        texts.insert(question.question);
        QCOMPARE(question.options.size(), 3);
        // Options are never shuffled: the right answer is on top, except in row 2 where it is in the middle.
        QCOMPARE(question.options.indexOf(question.correct), row == 1 ? 1 : 0);
    }
    QCOMPARE(texts.size(), 20);
}

void TestFilmQuiz::bankTextsAreExact()
{
    const QList<QuizQuestion> &bank = allQuestions();
    QCOMPARE(bank.at(0).question, u"Who directed *Inception*?"_qs);
    QCOMPARE(bank.at(1).options, QStringList({u"1917"_qs, u"Parasite"_qs, u"Joker"_qs}));
    QCOMPARE(bank.at(1).correct, u"Parasite"_qs);
    QCOMPARE(bank.at(10).question,
             u"Which film starts with 'A long time ago in a galaxy far, far away...'?"_qs);
    QCOMPARE(bank.at(14).question, u"What\u2019s the name of the killer in *Scream*?"_qs);
    QCOMPARE(bank.at(17).options.at(1), u"Pan's Labyrinth"_qs);
    QCOMPARE(bank.at(19).correct, u"The Revenant"_qs);
    for (int row = 0; row < bank.size(); ++row) {
        const QuizQuestion &question = bank.at(row);
        // No question text uses the single ellipsis character, and the typographic apostrophe
        // U+2019 appears only in row 14.
        QVERIFY2(!question.question.contains(QChar(0x2026)), qPrintable(question.question));
        QCOMPARE(question.question.contains(QChar(0x2019)), row == 14);
    }
}

void TestFilmQuiz::drawKeepsFiveDistinctQuestionsOfTheBank()
{
    // Seed 7 makes the 50 draws the same on every run.
    QRandomGenerator random(7);
    FilmQuiz quiz;
    quiz.setRandomGenerator(&random);
    QSignalSpy changed(&quiz, &FilmQuiz::quizQuestionsChanged);
    for (int game = 0; game < 50; ++game) {
        quiz.drawQuestions();
        QCOMPARE(quiz.quizQuestions().size(), quiz.totalQuestions());
        QSet<QString> seen;
        for (const QuizQuestion &question : quiz.quizQuestions()) {
            QVERIFY(allQuestions().contains(question));
            seen.insert(question.question);
        }
        QCOMPARE(seen.size(), 5);
    }
    // `quizQuestionsChanged` fires once per draw, so 50 draws give 50 emissions.
    QCOMPARE(changed.size(), 50);
}

// Drawing again after two answers leaves the question index, the score, the shown result and the
// selected answer as they were. Starting over is the job of `restartQuiz`, not of `drawQuestions`.
void TestFilmQuiz::drawLeavesTheGameStateAlone()
{
    QRandomGenerator random(3);
    FilmQuiz quiz;
    quiz.setRandomGenerator(&random);
    quiz.drawQuestions();
    quiz.selectAnswer(quiz.currentQuestion().correct);
    quiz.nextQuestion();
    quiz.selectAnswer(quiz.currentQuestion().correct);

    quiz.drawQuestions();
    // Only one `nextQuestion` call was made, so the index is 1, and both answers were right, so
    // the score is 2.
    QCOMPARE(quiz.currentQuestionIndex(), 1);
    QCOMPARE(quiz.score(), 2);
    QVERIFY(quiz.showResult());
    QVERIFY(quiz.selectedAnswer().has_value());
}

void TestFilmQuiz::drawsReachEveryQuestion()
{
    // A uniform shuffle puts every question first sooner or later; a biased one (say, never moving the
    // last entry) would not.
    QRandomGenerator random(11);
    FilmQuiz quiz;
    quiz.setRandomGenerator(&random);
    QHash<QString, int> firsts;
    // With 2000 draws and 20 questions, each question should come first about 100 times. The
    // bounds of 50 to 160 allow for random spread while still catching a question that is rarely
    // or never first.
    for (int game = 0; game < 2000; ++game) {
        quiz.drawQuestions();
        ++firsts[quiz.quizQuestions().first().question];
    }
    QCOMPARE(firsts.size(), 20);
    for (auto it = firsts.cbegin(); it != firsts.cend(); ++it)
        QVERIFY2(it.value() > 50 && it.value() < 160, qPrintable(it.key()));
}

void TestFilmQuiz::answerIsScoredOnce()
{
    QRandomGenerator random(5);
    FilmQuiz quiz;
    quiz.setRandomGenerator(&random);
    quiz.drawQuestions();
    const QuizQuestion question = quiz.currentQuestion();

    // A right answer raises the score by one, shows the result and records which option was
    // chosen.
    quiz.selectAnswer(question.correct);
    QCOMPARE(quiz.score(), 1);
    QVERIFY(quiz.showResult());
    QVERIFY(quiz.selectedAnswerIsCorrect());
    QCOMPARE(quiz.selectedAnswer(), std::optional<QString>(question.correct));

    // Locked once answered: neither the right answer again nor another option counts.
    quiz.selectAnswer(question.correct);
    quiz.selectAnswer(wrongOption(question));
    QCOMPARE(quiz.score(), 1);
    QCOMPARE(quiz.selectedAnswer(), std::optional<QString>(question.correct));

    // After moving on, a wrong answer leaves the score at 1 but still shows the result, now marked
    // as not correct.
    quiz.nextQuestion();
    quiz.selectAnswer(wrongOption(quiz.currentQuestion()));
    QCOMPARE(quiz.score(), 1);
    QVERIFY(quiz.showResult());
    QVERIFY(!quiz.selectedAnswerIsCorrect());
}

void TestFilmQuiz::nothingToAnswerBeforeTheDraw()
{
    FilmQuiz quiz;
    QVERIFY(quiz.quizQuestions().isEmpty());
    QVERIFY(!quiz.hasCurrentQuestion());
    // With no questions drawn, a selection is ignored: no result is shown, nothing is scored and
    // nothing is recorded.
    quiz.selectAnswer(u"Christopher Nolan"_qs);
    QVERIFY(!quiz.showResult());
    QCOMPARE(quiz.score(), 0);
    QVERIFY(!quiz.selectedAnswer().has_value());
}

void TestFilmQuiz::nextNeedsAnAnswer()
{
    // No random generator is set here, so the quiz draws with whatever it uses by default, and
    // only index movement is checked.
    FilmQuiz quiz;
    quiz.drawQuestions();
    // Without an answer, `nextQuestion` does nothing and the index stays at 0.
    quiz.nextQuestion();
    QCOMPARE(quiz.currentQuestionIndex(), 0);

    quiz.selectAnswer(quiz.currentQuestion().correct);
    quiz.nextQuestion();
    quiz.nextQuestion(); // a second tap on "Next" does not skip a question
    QCOMPARE(quiz.currentQuestionIndex(), 1);
    // Moving on clears the shown result and the selected answer for the new question.
    QVERIFY(!quiz.showResult());
    QVERIFY(!quiz.selectedAnswer().has_value());
}

void TestFilmQuiz::finishesAfterTheFifthQuestion_data()
{
    // Each character of the string drives one question, so "RWRWR" answers questions 0, 2 and 4
    // correctly and gives a score of 3.
    QTest::addColumn<QString>("answers"); // R right, W wrong, one per question
    QTest::addColumn<int>("score");
    QTest::newRow("all right") << "RRRRR" << 5;
    QTest::newRow("all wrong") << "WWWWW" << 0;
    QTest::newRow("mixed") << "RWRWR" << 3;
}

void TestFilmQuiz::finishesAfterTheFifthQuestion()
{
    QFETCH(QString, answers);
    QFETCH(int, score);
    QRandomGenerator random(17);
    FilmQuiz quiz;
    quiz.setRandomGenerator(&random);
    quiz.drawQuestions();
    for (int i = 0; i < answers.size(); ++i) {
        QCOMPARE(quiz.currentQuestionIndex(), i);
        QVERIFY(!quiz.showFinish());
        const QuizQuestion question = quiz.currentQuestion();
        quiz.selectAnswer(answers.at(i) == u'R' ? question.correct : wrongOption(question));
        quiz.nextQuestion();
    }
    // The finish screen appears only after the fifth `nextQuestion`. The index then stands at 5,
    // one past the last question, so there is no current question.
    QVERIFY(quiz.showFinish());
    QCOMPARE(quiz.currentQuestionIndex(), 5);
    QVERIFY(!quiz.hasCurrentQuestion());
    QCOMPARE(quiz.score(), score);
}

void TestFilmQuiz::restartStartsANewGame()
{
    QRandomGenerator random(23);
    FilmQuiz quiz;
    quiz.setRandomGenerator(&random);
    quiz.drawQuestions();
    for (int i = 0; i < 5; ++i) {
        quiz.selectAnswer(quiz.currentQuestion().correct);
        quiz.nextQuestion();
    }
    const QList<QuizQuestion> firstGame = quiz.quizQuestions();
    // The spy is attached after the first game so that it counts only the draw done by the
    // restart.
    QSignalSpy drawn(&quiz, &FilmQuiz::quizQuestionsChanged);

    // A restart draws exactly once, sets the index and score to zero, and clears the finish
    // screen, the shown result and the selection.
    quiz.restartQuiz();
    QCOMPARE(drawn.size(), 1);
    QCOMPARE(quiz.currentQuestionIndex(), 0);
    QCOMPARE(quiz.score(), 0);
    QVERIFY(!quiz.showFinish());
    QVERIFY(!quiz.showResult());
    QVERIFY(!quiz.selectedAnswer().has_value());
    QCOMPARE(quiz.quizQuestions().size(), 5);
    // This inequality holds for seed 23 only: a different seed could happen to draw the same five
    // questions again.
    QVERIFY(quiz.quizQuestions() != firstGame); // this seed draws another game

    // Answering works again in the new game, and the score starts counting from zero.
    quiz.selectAnswer(quiz.currentQuestion().correct);
    QCOMPARE(quiz.score(), 1);
}

QTEST_GUILESS_MAIN(TestFilmQuiz)
#include "tst_filmquiz.moc"
