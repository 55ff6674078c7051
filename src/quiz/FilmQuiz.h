#pragma once

#include "quiz/QuizQuestion.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QRandomGenerator;

// One game of the film quiz: five questions drawn from the bank, one answer each, the score, and when the
// result view is up. A question is scored at most once: once answered, further answers are ignored until
// "Next".
class FilmQuiz : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(FilmQuiz)
    Q_PROPERTY(int currentQuestionIndex READ currentQuestionIndex NOTIFY progressChanged)
    Q_PROPERTY(
        QVariant selectedAnswer READ selectedAnswerValue NOTIFY progressChanged) // undefined while none
    Q_PROPERTY(bool showResult READ showResult NOTIFY progressChanged)
    Q_PROPERTY(bool showFinish READ showFinish NOTIFY progressChanged)
    Q_PROPERTY(int score READ score NOTIFY progressChanged)
    Q_PROPERTY(int totalQuestions READ totalQuestions CONSTANT)
    Q_PROPERTY(int quizQuestionCount READ quizQuestionCount NOTIFY quizQuestionsChanged)
    Q_PROPERTY(bool hasCurrentQuestion READ hasCurrentQuestion NOTIFY progressChanged)
    Q_PROPERTY(QuizQuestion currentQuestion READ currentQuestion NOTIFY progressChanged)
    Q_PROPERTY(bool selectedAnswerIsCorrect READ selectedAnswerIsCorrect NOTIFY progressChanged)

public:
    static constexpr int questionsPerGame = 5;

    explicit FilmQuiz(QObject *parent = nullptr);

    // The source of the draws; the system's when not set. Not owned; it must outlive the quiz.
    void setRandomGenerator(QRandomGenerator *generator);

    [[nodiscard]] int currentQuestionIndex() const { return m_currentQuestionIndex; }
    [[nodiscard]] std::optional<QString> selectedAnswer() const { return m_selectedAnswer; }
    [[nodiscard]] bool showResult() const { return m_showResult; }
    [[nodiscard]] bool showFinish() const { return m_showFinish; }
    [[nodiscard]] int score() const { return m_score; }
    [[nodiscard]] int totalQuestions() const { return questionsPerGame; }
    [[nodiscard]] const QList<QuizQuestion> &quizQuestions() const { return m_quizQuestions; }
    [[nodiscard]] int quizQuestionCount() const { return int(m_quizQuestions.size()); }
    [[nodiscard]] bool hasCurrentQuestion() const;
    [[nodiscard]] QuizQuestion currentQuestion() const; // empty when there is none
    [[nodiscard]] bool selectedAnswerIsCorrect() const;

    // A fresh random game: a uniform shuffle of the bank, the first five kept. Touches nothing else.
    Q_INVOKABLE void drawQuestions();
    // Answers the question on screen; ignored while it is already answered or when no question is shown.
    Q_INVOKABLE void selectAnswer(const QString &option);
    // Moves on from an answered question; after the last one the result view is shown.
    Q_INVOKABLE void nextQuestion();
    // Back to question 1 with score 0 and a new draw; closes the result view.
    Q_INVOKABLE void restartQuiz();

signals:
    void progressChanged();
    void quizQuestionsChanged();

private:
    [[nodiscard]] QVariant selectedAnswerValue() const;

    QRandomGenerator *m_random;
    int m_currentQuestionIndex = 0;
    std::optional<QString> m_selectedAnswer;
    bool m_showResult = false;
    bool m_showFinish = false;
    int m_score = 0;
    QList<QuizQuestion> m_quizQuestions;
};
