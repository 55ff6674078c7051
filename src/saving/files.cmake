list(APPEND QUILLET_QML saving/HomeContentView.qml)
list(APPEND QUILLET_SOURCES
    saving/Coordinator.cpp saving/Coordinator.h
    saving/VideoFetcher.cpp saving/VideoFetcher.h
)
list(APPEND QUILLET_QML saving/DocumentSaver.qml)
