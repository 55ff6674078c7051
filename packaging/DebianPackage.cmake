# `cpack` builds quillet_<version>_<arch>.deb. The linker-visible libraries come from dpkg-shlibdeps; the
# rest is loaded at run time and listed here: the QML modules the screens import, the platform, Wayland and SVG
# plugins, libcurl (opened on the first download) and the fonts the look names.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE host_deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QUILLET_DEB_ARCH "${host_deb_arch}" CACHE STRING "Debian architecture of the package (a cross toolchain sets it)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quillet)
set(CPACK_PACKAGE_CONTACT "Quillet <support@quillet.app>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep video links and save their videos")
# One line of the package's description each, within 80 columns: dpkg and apt show them as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Paste a YouTube, Instagram or TikTok link: Quillet keeps it in a local"
    "library, asks the matching download service for a playable file, fetches it"
    "and saves it in the folder you pick. Made for Linux phones (Phosh, Plasma"
    "Mobile) and desktops; the commands `quillet save` and `quillet library` work"
    "without a window.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quillet)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${QUILLET_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quillet.app)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtqml, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-controls, \
qml6-module-qtquick-templates, qml6-module-qtquick-layouts, qml6-module-qtquick-window, \
qml6-module-qt-labs-folderlistmodel, qt6-wayland, libqt6svg6, libcurl4, ca-certificates, \
fonts-inter, fonts-noto-color-emoji, fonts-material-design-icons-iconfont")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
