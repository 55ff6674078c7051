#pragma once

#include <QByteArray>
#include <QProcess>
#include <QSignalSpy>
#include <QStringList>

// A program run to its end, as a user runs it from a terminal: its exit code and what it wrote. The event
// loop keeps serving meanwhile (a stand-in server, a bus). exitCode stays -1 when it did not end in time or
// crashed.
struct ProcessRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

[[nodiscard]] inline ProcessRun runToEnd(const QString &program, const QStringList &args,
                                         const QProcessEnvironment &environment, int timeoutMs = 30000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(program, args);
    if (!finished.wait(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}
