// exportbench move|copy SOURCE FOLDER NAME: one FileExport on this thread; prints its milliseconds.
// exportbench frames SOURCE FOLDER NAME [--on-gui-thread]: the app's save sheet open on SOURCE, over an
// animation that never stops; after a second of frames without an export (the reference), it presses Save,
// which moves SOURCE into FOLDER (or, with --on-gui-thread, a FileExport runs on the window's own thread, as
// the old synchronous save did) and prints the longest time between two frames in the reference second, the
// longest during the export, and the export's milliseconds.
#include "saving/job/FileExport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(QuilletPlugin)

namespace {

constexpr qint64 referenceMs = 1000;

int exportHere(const QStringList &args)
{
    const auto transfer = args.at(1) == u"copy" ? FileExport::Transfer::Copy : FileExport::Transfer::Move;
    const std::atomic_bool cancelled{false};
    QElapsedTimer clock;
    clock.start();
    const FileExport::Outcome outcome =
        FileExport(args.at(2), args.at(3), args.at(4), transfer).run(cancelled);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (outcome.failure) {
        std::fprintf(stderr, "%s\n", qPrintable(outcome.failure->detail));
        return 1;
    }
    std::printf("%.3f\n", ms);
    return 0;
}

// The longest time between two frames, from a moment on.
class FrameGaps
{
public:
    explicit FrameGaps(QQuickWindow *window)
    {
        m_clock.start();
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            if (m_last >= 0)
                m_longest = qMax(m_longest, now - m_last);
            m_last = now;
        });
    }
    void restart() { m_longest = 0; }
    [[nodiscard]] double longestMs() const { return m_longest / 1e6; }

private:
    QElapsedTimer m_clock;
    qint64 m_last = -1;
    qint64 m_longest = 0;
};

// The app's save sheet, open on SOURCE and FOLDER with NAME typed in, over a square that turns for ever.
const char sheetWindow[] = R"(
import QtQuick
import Quillet
Window {
    id: root
    required property url source
    required property url folder
    required property string name
    width: 390; height: 844; visible: true; color: "white"
    Rectangle {
        x: 145; y: 120; width: 100; height: 100; color: "teal"
        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite }
    }
    Sheet {
        objectName: "sheet"
        presented: true
        content: Component { DocumentSaver { fileURL: root.source; folder: root.folder; suggestedName: root.name } }
    }
})";

int framesDuringExport(QGuiApplication &app, const QStringList &args)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{QStringLiteral("source"), QUrl::fromLocalFile(args.at(2))},
                                 {QStringLiteral("folder"), QUrl::fromLocalFile(args.at(3))},
                                 {QStringLiteral("name"), args.at(4)}});
    engine.loadData(sheetWindow);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    QObject *sheet = window ? window->findChild<QObject *>(QStringLiteral("sheet")) : nullptr;
    if (!sheet)
        return 1;
    FrameGaps gaps(window);
    QElapsedTimer exportClock;
    double referenceGap = 0;
    QMetaObject::Connection done;
    const auto report = [&] {
        // One more frame, so that a frame held up by the export's end counts too.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [&] {
                std::printf("%.1f %.1f %.0f\n", referenceGap, gaps.longestMs(),
                            exportClock.nsecsElapsed() / 1e6);
                app.exit(0);
            },
            Qt::SingleShotConnection);
    };
    QTimer::singleShot(400, window, [&] { gaps.restart(); }); // past the first frames and the sheet's slide
    QTimer::singleShot(400 + referenceMs, window, [&] {
        referenceGap = gaps.longestMs();
        gaps.restart();
        exportClock.start();
        if (args.contains(QStringLiteral("--on-gui-thread"))) {
            const std::atomic_bool cancelled{false};
            const FileExport::Outcome outcome = FileExport(args.at(2), args.at(3), args.at(4)).run(cancelled);
            outcome.failure ? app.exit(1) : report();
            return;
        }
        // Save, as its button does; the sheet closes once the video is in place (the square turns on, so a
        // frame is animated after that).
        QObject *saver = sheet->property("item").value<QObject *>();
        QObject *failure = saver ? saver->findChild<QObject *>(QStringLiteral("saveFailure")) : nullptr;
        if (!failure)
            return app.exit(1);
        done = QObject::connect(window, &QQuickWindow::afterAnimating, window, [&, failure] {
            if (!failure->property("text").toString().isEmpty()) {
                QObject::disconnect(done);
                app.exit(1); // the sheet says why it could not save: nothing to time
            } else if (!sheet->property("presented").toBool()) {
                QObject::disconnect(done);
                report();
            }
        });
        if (!QMetaObject::invokeMethod(saver, "save"))
            app.exit(1);
    });
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    const QByteArray mode = argc >= 5 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "move" || mode == "copy") {
        QCoreApplication app(argc, argv);
        return exportHere(QCoreApplication::arguments());
    }
    if (mode == "frames") {
        QGuiApplication app(argc, argv);
        return framesDuringExport(app, QGuiApplication::arguments());
    }
    std::fputs("usage: exportbench move|copy|frames SOURCE FOLDER NAME [--on-gui-thread]\n", stderr);
    return 2;
}
