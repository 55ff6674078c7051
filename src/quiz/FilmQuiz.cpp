#include "quiz/FilmQuiz.h"

#include "quiz/QuestionBank.h"

#include <QRandomGenerator>

#include <algorithm>

// Runs one quiz game as a small state machine. drawQuestions fills the list; selectAnswer scores
// the question on screen once and opens its result; nextQuestion clears the answer and moves on,
// and reaching questionsPerGame sets the finish flag. restartQuiz resets the index, the score and
// the flags around a new draw. Each state change is announced through progressChanged.
FilmQuiz::FilmQuiz(QObject *parent) : QObject(parent), m_random(QRandomGenerator::global()) {}

void FilmQuiz::setRandomGenerator(QRandomGenerator *generator)
{
    // A null generator falls back to the global one, so m_random is never null.
    m_random = generator ? generator : QRandomGenerator::global();
}

bool FilmQuiz::hasCurrentQuestion() const
{
    return m_currentQuestionIndex >= 0 && m_currentQuestionIndex < m_quizQuestions.size();
}

QuizQuestion FilmQuiz::currentQuestion() const
{
    return hasCurrentQuestion() ? m_quizQuestions.at(m_currentQuestionIndex) : QuizQuestion{};
}

bool FilmQuiz::selectedAnswerIsCorrect() const
{
    // This needs both an answer and a question on screen; the match is exact string equality.
    return m_selectedAnswer && hasCurrentQuestion() && *m_selectedAnswer == currentQuestion().correct;
}

QVariant FilmQuiz::selectedAnswerValue() const
{
    return m_selectedAnswer ? QVariant(*m_selectedAnswer) : QVariant();
}

void FilmQuiz::drawQuestions()
{
    // Fisher–Yates, from the last position down.
    QList<QuizQuestion> shuffled = allQuestions();
    for (qsizetype i = shuffled.size() - 1; i > 0; --i)
        shuffled.swapItemsAt(i, qsizetype(m_random->bounded(quint32(i + 1))));
    // Keeps at most questionsPerGame; the min guards a bank that holds fewer.
    shuffled.resize(std::min<qsizetype>(questionsPerGame, shuffled.size()));
    m_quizQuestions = shuffled;
    emit quizQuestionsChanged();
    emit progressChanged(); // the question on screen may have changed
}

void FilmQuiz::selectAnswer(const QString &option)
{
    if (m_showResult || !hasCurrentQuestion())
        return;
    m_selectedAnswer = option;
    m_showResult = true;
    // The score rises at most once per question, because the guard above rejects a second answer.
    if (option == currentQuestion().correct)
        ++m_score;
    emit progressChanged();
}

void FilmQuiz::nextQuestion()
{
    if (!m_showResult)
        return;
    m_selectedAnswer.reset();
    m_showResult = false;
    ++m_currentQuestionIndex;
    // Against the game's length, not the number drawn: the bank always has more than enough.
    if (m_currentQuestionIndex == questionsPerGame)
        m_showFinish = true;
    emit progressChanged();
}

void FilmQuiz::restartQuiz()
{
    m_currentQuestionIndex = 0;
    m_score = 0;
    drawQuestions();
    // drawQuestions already emitted progressChanged while the old flags were still set, so the
    // emit below is the one that reports the reset state.
    m_showFinish = false;
    m_selectedAnswer.reset();
    m_showResult = false;
    emit progressChanged();
}
