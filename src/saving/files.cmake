list(APPEND QUILLET_QML saving/HomeContentView.qml)
list(APPEND QUILLET_SOURCES
    saving/SubmittedLink.h
    saving/LinkStoreSql.h
    saving/CoreDataManager.cpp saving/CoreDataManager.h
    saving/UriReference.cpp saving/UriReference.h
    saving/LinkRules.cpp saving/LinkRules.h saving/LinkRulesConfig.cpp
    saving/ServiceAnswers.cpp saving/ServiceAnswers.h
)
