list(APPEND QUILLET_SOURCES
    look/Fonts.cpp look/Fonts.h
    look/Presentation.cpp look/Presentation.h
    look/GradientRing.cpp look/GradientRing.h
    look/ImageNodeItem.cpp look/ImageNodeItem.h
    look/RasterIcon.cpp look/RasterIcon.h
    look/SvgPicture.cpp look/SvgPicture.h
    look/Theme.cpp look/Theme.h
)
list(APPEND QUILLET_QML
    look/AccessibleText.qml
    look/AlertDialog.qml
    look/AppButton.qml
    look/ButtonBase.qml
    look/BusySpinner.qml
    look/LineField.qml
    look/ProgressStrip.qml
    look/BackButton.qml
    look/Divider.qml
    look/FullScreenCover.qml
    look/ImageButton.qml
    look/RoundIconButton.qml
    look/PresentationHost.qml
    look/ShareSheet.qml
    look/Sheet.qml
    look/SystemIcon.qml
)
file(GLOB QUILLET_LOOK_ASSETS RELATIVE ${CMAKE_CURRENT_LIST_DIR}/.. CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/*.svg)
list(APPEND QUILLET_RESOURCES ${QUILLET_LOOK_ASSETS})
include(${CMAKE_CURRENT_LIST_DIR}/TabIcons.cmake)
