list(APPEND QUILLET_QML tools/library/LibraryView.qml tools/library/LibraryHeader.qml tools/library/LibraryProblem.qml tools/library/LibraryCard.qml)
list(APPEND QUILLET_SOURCES
    tools/library/LibraryModel.cpp tools/library/LibraryModel.h tools/library/ItemModelForeign.h)
list(APPEND QUILLET_SOURCES
    tools/ChatReply.cpp tools/ChatReply.h
    tools/PlotFailure.cpp tools/PlotFailure.h
    tools/PlotWriter.cpp tools/PlotWriter.h
    tools/DescriptionGenerator.cpp tools/DescriptionGenerator.h
    tools/SavedVideo.h
    tools/VideoSuggestions.cpp tools/VideoSuggestions.h
)
list(APPEND QUILLET_QML
    tools/NavigationTitle.qml
    tools/RoundedBorderField.qml
    tools/AIPlotWriterView.qml
    tools/AIDescriptionGeneratorScreen.qml
    tools/VideoSuggestionScreen.qml
)
