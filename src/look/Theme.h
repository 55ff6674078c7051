#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The app's shared look: colours, fonts and picture assets by name. A C++ singleton: the splash's first frame
// reads three of its colours, and a QML singleton there cost a million instructions to compile and build.
class Theme : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Theme)
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor customAccent MEMBER m_customAccent CONSTANT)
    Q_PROPERTY(QColor background MEMBER m_background CONSTANT)
    Q_PROPERTY(QColor text MEMBER m_text CONSTANT)
    Q_PROPERTY(QColor gray MEMBER m_gray CONSTANT)
    Q_PROPERTY(QColor blue MEMBER m_blue CONSTANT)
    Q_PROPERTY(QColor red MEMBER m_red CONSTANT)
    Q_PROPERTY(QColor green MEMBER m_green CONSTANT)
    Q_PROPERTY(QColor purple MEMBER m_purple CONSTANT)
    Q_PROPERTY(QColor yellow MEMBER m_yellow CONSTANT)
    Q_PROPERTY(QColor secondaryBackground MEMBER m_secondaryBackground CONSTANT)
    Q_PROPERTY(QColor separator MEMBER m_separator CONSTANT)
    // text and icons on pictures and coloured fills
    Q_PROPERTY(QColor lightText MEMBER m_lightText CONSTANT)
    // shadows and the dimming behind sheets, always at an opacity
    Q_PROPERTY(QColor shadow MEMBER m_shadow CONSTANT)
    Q_PROPERTY(QColor tabBarBackground MEMBER m_tabBarBackground CONSTANT)
    Q_PROPERTY(QColor alertBackground MEMBER m_alertBackground CONSTANT)
    Q_PROPERTY(QColor sheetGrabber MEMBER m_sheetGrabber CONSTANT)
    Q_PROPERTY(QColor placeholderText MEMBER m_placeholderText CONSTANT)
    // a placeholder on a field's tinted fill, see-through so that the fill shows
    Q_PROPERTY(QColor placeholderOnFill MEMBER m_placeholderOnFill CONSTANT)
    Q_PROPERTY(QColor focusedBorder MEMBER m_focusedBorder CONSTANT)
    // the busy spinner and the progress bar, and the dimming behind an alert, as the desktop style draws them
    Q_PROPERTY(QColor indicator MEMBER m_indicator CONSTANT)
    Q_PROPERTY(QColor indicatorTrack MEMBER m_indicatorTrack CONSTANT)
    Q_PROPERTY(QColor alertDimming MEMBER m_alertDimming CONSTANT)

    Q_PROPERTY(QString fontFamily MEMBER m_fontFamily CONSTANT)
    Q_PROPERTY(QString iconFontFamily MEMBER m_iconFontFamily CONSTANT)
    // the platform's standard padding
    Q_PROPERTY(int padding MEMBER m_padding CONSTANT)
    // The pixel sizes of the named text styles, largest first; every text the screens draw takes one.
    // the one line a finished quiz announces
    Q_PROPERTY(int largeTitleSize MEMBER m_largeTitleSize CONSTANT)
    // a screen's own title over its content: the menu, the onboarding pages, the quiz
    Q_PROPERTY(int titleSize MEMBER m_titleSize CONSTANT)
    // a screen title one step down: the plot writer's
    Q_PROPERTY(int mediumTitleSize MEMBER m_mediumTitleSize CONSTANT)
    // the title over a sheet's form, and the quiz's score
    Q_PROPERTY(int title2Size MEMBER m_title2Size CONSTANT)
    // the title of a tab's bar, a menu entry, a quiz question
    Q_PROPERTY(int title3Size MEMBER m_title3Size CONSTANT)
    // a bold or semibold line at reading size: a bar's title, an alert's title, a suggestion's name
    Q_PROPERTY(int headlineSize MEMBER m_headlineSize CONSTANT)
    // running text, text fields and the labels of full-width buttons
    Q_PROPERTY(int bodySize MEMBER m_bodySize CONSTANT)
    // text a little below reading size: buttons by default, a link, a file name, the quiz's counter
    Q_PROPERTY(int calloutSize MEMBER m_calloutSize CONSTANT)
    // a description under a title, a folder's path, a wait message
    Q_PROPERTY(int subheadlineSize MEMBER m_subheadlineSize CONSTANT)
    // the label of a small button or a tool, and the onboarding's line under its title
    Q_PROPERTY(int labelSize MEMBER m_labelSize CONSTANT)
    // a notice, an alert's message, the download's progress
    Q_PROPERTY(int footnoteSize MEMBER m_footnoteSize CONSTANT)
    // small print: a hint, a failure under a field, a suggestion's details
    Q_PROPERTY(int captionSize MEMBER m_captionSize CONSTANT)
    // the smallest: a card's date
    Q_PROPERTY(int caption2Size MEMBER m_caption2Size CONSTANT)

public:
    explicit Theme(QObject *parent = nullptr);

    // The system gray at an opacity, as fields, round buttons and faint texts use it.
    Q_INVOKABLE [[nodiscard]] QColor grayAt(qreal opacity) const;
    // The colour with its alpha replaced by the opacity.
    Q_INVOKABLE [[nodiscard]] static QColor withOpacity(const QColor &colour, qreal opacity);
    // A picture asset, kept as NAME.svg.
    Q_INVOKABLE [[nodiscard]] static QUrl asset(const QString &name);
    // A picture drawn at a fixed size, kept as NAME.png with NAME@2x.png and NAME@3x.png beside it.
    Q_INVOKABLE [[nodiscard]] static QUrl rasterAsset(const QString &name);

private:
    const QColor m_customAccent{0xFF, 0xD8, 0x4D};
    const QColor m_background{Qt::white};
    const QColor m_text{Qt::black};
    const QColor m_gray{0x8E, 0x8E, 0x93};
    const QColor m_blue{0x00, 0x7A, 0xFF};
    const QColor m_red{0xFF, 0x3B, 0x30};
    const QColor m_green{0x34, 0xC7, 0x59};
    const QColor m_purple{0xAF, 0x52, 0xDE};
    const QColor m_yellow{0xFF, 0xCC, 0x00};
    const QColor m_secondaryBackground{0xF2, 0xF2, 0xF7};
    const QColor m_separator{0xD1, 0xD1, 0xD6};
    const QColor m_lightText{Qt::white};
    const QColor m_shadow{Qt::black};
    const QColor m_tabBarBackground{0xF9, 0xF9, 0xF9};
    const QColor m_alertBackground{0xF2, 0xF2, 0xF2};
    const QColor m_sheetGrabber{0xC7, 0xC7, 0xCC};
    const QColor m_placeholderText{0xC4, 0xC4, 0xC7};
    const QColor m_placeholderOnFill = QColor::fromRgbF(0.235f, 0.235f, 0.263f, 0.3f);
    const QColor m_focusedBorder{0xA9, 0xA9, 0xAE};
    const QColor m_indicator{0x35, 0x36, 0x37};
    const QColor m_indicatorTrack{0xE4, 0xE4, 0xE4};
    const QColor m_alertDimming = QColor::fromRgbF(40 / 255.f, 40 / 255.f, 42 / 255.f, 127 / 255.f);

    const QString m_fontFamily = QStringLiteral("Inter");
    const QString m_iconFontFamily = QStringLiteral("Material Icons");
    const int m_padding = 16;
    const int m_largeTitleSize = 32;
    const int m_titleSize = 28;
    const int m_mediumTitleSize = 26;
    const int m_title2Size = 22;
    const int m_title3Size = 18;
    const int m_headlineSize = 17;
    const int m_bodySize = 17;
    const int m_calloutSize = 16;
    const int m_subheadlineSize = 15;
    const int m_labelSize = 14;
    const int m_footnoteSize = 13;
    const int m_captionSize = 12;
    const int m_caption2Size = 11;
};
