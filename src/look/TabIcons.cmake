# The tab bar's icons are drawn as SVGs (tabicons/) but shipped as PNGs at 1x, 2x and 3x (NAME.png, NAME@2x.png,
# NAME@3x.png among the assets), so the tabbed main screen needs no SVG renderer. The PNGs are rendered from the
# SVGs at build time, as Qt's SVG image plugin decodes them, by a small Qt program made for the machine that runs
# the build: a cross build makes it with that machine's compiler and Qt, not the target's.
include(ExternalProject)
set(QUILLET_SVGTOPNG ${CMAKE_BINARY_DIR}/hosttools/svgtopng/svgtopng)
ExternalProject_Add(svgtopng
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/hosttools/svgtopng
    BINARY_DIR ${CMAKE_BINARY_DIR}/hosttools/svgtopng
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    # its own build knows when its source changed
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${QUILLET_SVGTOPNG}
    INSTALL_COMMAND ""
)

# the icons' drawn size in MainView.qml, in logical pixels
set(QUILLET_TAB_ICON_SIZE 28)
file(GLOB QUILLET_TAB_ICONS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/tabicons/*.svg)
foreach(svg ${QUILLET_TAB_ICONS})
    get_filename_component(name ${svg} NAME_WE)
    foreach(ratio 1 2 3)
        if(ratio EQUAL 1)
            set(file ${name}.png)
        else()
            set(file ${name}@${ratio}x.png)
        endif()
        math(EXPR pixels "${QUILLET_TAB_ICON_SIZE} * ${ratio}")
        # written straight into the QML module's folder, where qt_add_qml_module would otherwise copy it
        set(png ${CMAKE_CURRENT_BINARY_DIR}/Quillet/look/assets/${file})
        add_custom_command(OUTPUT ${png}
            COMMAND ${QUILLET_SVGTOPNG} ${svg} ${png} ${pixels}
            DEPENDS ${svg} ${QUILLET_SVGTOPNG} svgtopng
            COMMENT "Rendering the tab icon ${file}"
            VERBATIM)
        set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS look/assets/${file})
        list(APPEND QUILLET_RESOURCES ${png})
    endforeach()
endforeach()
