// exportbench move|copy SOURCE FOLDER NAME: one FileExport on this thread; prints its milliseconds.
// exportbench frames SOURCE FOLDER NAME [--on-gui-thread]: a window with an animation that never stops; after
// a second of frames without an export (the reference), it moves SOURCE into FOLDER through an ExportTask
// (or, with --on-gui-thread, a FileExport run by the window's own thread, as a synchronous save would) and
// prints the longest time between two frames in the reference second, the longest during the export, and the
// export's milliseconds.
#include "saving/ExportTask.h"
#include "saving/FileExport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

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

int framesDuringExport(QGuiApplication &app, const QStringList &args)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\n"
                    "Window { width: 390; height: 844; visible: true; color: \"white\"\n"
                    "  Rectangle { x: 145; y: 372; width: 100; height: 100; color: \"teal\"\n"
                    "    RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: "
                    "Animation.Infinite } } }");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    FrameGaps gaps(window);
    ExportTask task;
    QElapsedTimer exportClock;
    double referenceGap = 0;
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
    QObject::connect(&task, &ExportTask::finished, window, report);
    QObject::connect(&task, &ExportTask::failed, window, [&](const SaveFailure &failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.detail));
        app.exit(1);
    });
    QTimer::singleShot(200, window, [&] { gaps.restart(); }); // past the first frames
    QTimer::singleShot(200 + referenceMs, window, [&] {
        referenceGap = gaps.longestMs();
        gaps.restart();
        exportClock.start();
        if (!args.contains(QStringLiteral("--on-gui-thread"))) {
            task.start(args.at(2), args.at(3), args.at(4));
            return;
        }
        const std::atomic_bool cancelled{false};
        const FileExport::Outcome outcome = FileExport(args.at(2), args.at(3), args.at(4)).run(cancelled);
        outcome.failure ? app.exit(1) : report();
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
