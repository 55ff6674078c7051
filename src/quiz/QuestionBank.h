#pragma once

#include "quiz/QuizQuestion.h"

#include <QList>

// The twenty questions every game is drawn from, in their fixed order.
[[nodiscard]] const QList<QuizQuestion> &allQuestions();
