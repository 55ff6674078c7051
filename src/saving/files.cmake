list(APPEND QUILLET_QML saving/HomeContentView.qml)
