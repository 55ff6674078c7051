pragma Singleton
import QtQuick

// The app's shared look: colours, fonts and picture assets by name.
QtObject {
    readonly property color customAccent: "#FFD84D"
    readonly property color background: "white"
    readonly property color text: "black"
    readonly property color gray: "#8E8E93"
    readonly property color blue: "#007AFF"
    readonly property color red: "#FF3B30"
    readonly property color green: "#34C759"
    readonly property color purple: "#AF52DE"
    readonly property color yellow: "#FFCC00"
    readonly property color secondaryBackground: "#F2F2F7"
    readonly property color separator: "#D1D1D6"
    // Text and icons on pictures and coloured fills.
    readonly property color lightText: "white"
    // Shadows and the dimming behind sheets, always at an opacity.
    readonly property color shadow: "black"
    readonly property color tabBarBackground: "#F9F9F9"
    readonly property color alertBackground: "#F2F2F2"
    readonly property color sheetGrabber: "#C7C7CC"
    readonly property color placeholderText: "#C4C4C7"
    readonly property color focusedBorder: "#A9A9AE"
    // The busy spinner and the progress bar, and the dimming behind an alert, as the desktop style draws them.
    readonly property color indicator: "#353637"
    readonly property color indicatorTrack: "#E4E4E4"
    readonly property color alertDimming: Qt.rgba(40 / 255, 40 / 255, 42 / 255, 127 / 255)

    readonly property string fontFamily: "Inter"
    readonly property string iconFontFamily: "Material Icons"
    // The platform's standard padding and the sizes of its named text styles.
    readonly property int padding: 16
    readonly property int captionSize: 12
    readonly property int caption2Size: 11
    readonly property int headlineSize: 17
    readonly property int title2Size: 22

    // The system gray at an opacity, as fields, round buttons and faint texts use it.
    function grayAt(opacity: real): color {
        return withOpacity(gray, opacity)
    }

    function withOpacity(colour: color, opacity: real): color {
        return Qt.rgba(colour.r, colour.g, colour.b, opacity)
    }

    function asset(name: string): url {
        return "qrc:/Quillet/look/assets/" + name + ".svg"
    }

    // A picture drawn at a fixed size, kept as NAME.png with NAME@2x.png and NAME@3x.png beside it.
    function rasterAsset(name: string): url {
        return "qrc:/Quillet/look/assets/" + name + ".png"
    }
}
