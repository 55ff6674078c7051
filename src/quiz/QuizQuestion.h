#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// One question of the film quiz: its text, its answer options in display order and the right answer, which is
// one of the options under exact comparison. Texts are shown verbatim.
struct QuizQuestion
{
    Q_GADGET
    QML_VALUE_TYPE(quizQuestion)
    Q_PROPERTY(QString question MEMBER question CONSTANT)
    Q_PROPERTY(QStringList options MEMBER options CONSTANT)
    Q_PROPERTY(QString correct MEMBER correct CONSTANT)

public:
    QString question;
    QStringList options;
    QString correct;

    friend bool operator==(const QuizQuestion &a, const QuizQuestion &b)
    {
        return a.question == b.question && a.options == b.options && a.correct == b.correct;
    }
    friend bool operator!=(const QuizQuestion &a, const QuizQuestion &b) { return !(a == b); }
};
