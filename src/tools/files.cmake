list(APPEND QUILLET_QML tools/LibraryView.qml)
