# Film quiz files.
list(APPEND QUILLET_SOURCES
    quiz/QuizQuestion.h
    quiz/QuestionBank.cpp quiz/QuestionBank.h
    quiz/FilmQuiz.cpp quiz/FilmQuiz.h
)
list(APPEND QUILLET_QML
    quiz/FilmQuizView.qml
    quiz/QuizFinishView.qml
)
