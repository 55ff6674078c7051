// The download limits as the environment sets them: QUILLET_SERVICE_TIME_LIMIT (seconds, default 120),
// QUILLET_LOWEST_SPEED (bytes per second, default 1024) and QUILLET_LOWEST_SPEED_TIME (seconds, default 60).
#include "SettingOverride.h"
#include "config/AppConfig.h"

#include <QTest>

namespace {

// Maps a variable name to the AppConfig getter that reads it, as a plain number; any name not
// matched falls to lowestSpeedTime.
qint64 read(const QByteArray &name)
{
    if (name == "QUILLET_SERVICE_TIME_LIMIT")
        return AppConfig::serviceTimeLimit().count();
    if (name == "QUILLET_LOWEST_SPEED")
        return AppConfig::lowestSpeed();
    return AppConfig::lowestSpeedTime().count();
}

} // namespace

class AppConfigTest final : public QObject
{
    Q_OBJECT

private slots:
    void downloadLimits_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value"); // null: not set
        QTest::addColumn<qint64>("expected");
        QTest::addRow("time limit by default")
            << QByteArray("QUILLET_SERVICE_TIME_LIMIT") << QByteArray() << qint64(120);
        QTest::addRow("lowest speed by default")
            << QByteArray("QUILLET_LOWEST_SPEED") << QByteArray() << qint64(1024);
        QTest::addRow("its time by default")
            << QByteArray("QUILLET_LOWEST_SPEED_TIME") << QByteArray() << qint64(60);
        QTest::addRow("a whole number")
            << QByteArray("QUILLET_LOWEST_SPEED") << QByteArray("4096") << qint64(4096);
        QTest::addRow("blanks around it")
            << QByteArray("QUILLET_LOWEST_SPEED_TIME") << QByteArray(" 30 ") << qint64(30);
        // 0 is kept as given and not replaced by the default.
        QTest::addRow("0 turns it off")
            << QByteArray("QUILLET_SERVICE_TIME_LIMIT") << QByteArray("0") << qint64(0);
        // An empty value counts as unset; the rows below show "fast", "-1" and "1.5" are refused
        // too and the default applies.
        QTest::addRow("empty") << QByteArray("QUILLET_SERVICE_TIME_LIMIT") << QByteArray("") << qint64(120);
        QTest::addRow("not a number")
            << QByteArray("QUILLET_LOWEST_SPEED") << QByteArray("fast") << qint64(1024);
        QTest::addRow("negative") << QByteArray("QUILLET_LOWEST_SPEED_TIME") << QByteArray("-1")
                                  << qint64(60);
        QTest::addRow("a fraction") << QByteArray("QUILLET_LOWEST_SPEED_TIME") << QByteArray("1.5")
                                    << qint64(60);
        // 3000000 s is 3000000000 ms, above the largest 32-bit int, so it is refused and the
        // default 120 applies.
        QTest::addRow("longer than a timer holds")
            << QByteArray("QUILLET_SERVICE_TIME_LIMIT") << QByteArray("3000000") << qint64(120);
    }

    void downloadLimits()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(qint64, expected);
        // A null value removes the variable from the environment, so the default must come back.
        if (value.isNull()) {
            qunsetenv(name.constData());
            QCOMPARE(read(name), expected);
            return;
        }
        const SettingOverride setting(name.constData(), value);
        // The getter is read after the variable changes, so it must see the environment as it is
        // at each call.
        QCOMPARE(read(name), expected);
    }
};

QTEST_GUILESS_MAIN(AppConfigTest)
#include "tst_appconfig.moc"
