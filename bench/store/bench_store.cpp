// saveLink per operation against a raw insert-and-commit, and fetchLinks of many records against a raw
// SELECT of the same columns in the same order read into memory; both pairs on the same disk with the same
// settings, interleaved so that both sides see the same machine state.
#include "saving/store/LinkStore.h"
#include "saving/store/LinkStoreSql.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A connection set up exactly as the store sets up its own.
class RawStore final
{
public:
    // Opens or creates the file at path and runs the store's own connection setup and schema
    // before preparing anything, so the raw side pays the same settings and table layout as
    // LinkStore; the four statements are prepared once here and reused by every insert and select.
    explicit RawStore(const QString &path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_database,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // A two-second busy timeout makes a step wait for a lock instead of failing at once; in
        // benchFetchLinks a LinkStore and this connection open the same file.
        sqlite3_busy_timeout(m_database, 2000);
        sqlite3_exec(m_database, LinkStoreSql::connectionSetup, nullptr, nullptr, nullptr);
        sqlite3_exec(m_database, LinkStoreSql::schema, nullptr, nullptr, nullptr);
        m_begin = prepare(LinkStoreSql::begin);
        m_insert = prepare(LinkStoreSql::insert);
        m_commit = prepare(LinkStoreSql::commit);
        m_select = prepare(LinkStoreSql::selectNewestFirst); // the same columns and order as the store
    }
    ~RawStore()
    {
        // Statements are finalized before the connection they belong to is closed.
        for (sqlite3_stmt *statement : {m_begin, m_insert, m_commit, m_select})
            sqlite3_finalize(statement);
        sqlite3_close(m_database);
    }
    Q_DISABLE_COPY_MOVE(RawStore)

    void insert(const std::string &link, qint64 date)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so link need not outlive the call;
        // parameter 1 is the link, parameter 2 the date.
        sqlite3_bind_text(m_insert, 1, link.data(), int(link.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(m_insert, 2, date);
        step(m_insert);
    }

    // The raw counterpart of one saveLink: a transaction of its own per link, begun, filled and
    // committed.
    void insertAndCommit(const std::string &link, qint64 date)
    {
        step(m_begin);
        insert(link, date);
        step(m_commit);
    }

    // One transaction for all rows keeps the fill quick and out of the timed fetch. The fixed seed
    // 7 writes the same links and dates on every run, and the trailing index keeps each link
    // distinct even if two random numbers repeat. Dates fall in [1'700'000'000'000,
    // 1'700'100'000'000), about 28 hours of milliseconds, so ordering by date has real sorting to
    // do.
    void bulkInsert(int count)
    {
        step(m_begin);
        QRandomGenerator random(7);
        for (int i = 0; i < count; ++i)
            insert("https://www.youtube.com/watch?v=" + std::to_string(random.generate64()) +
                       "&t=" + std::to_string(i),
                   1'700'000'000'000 + qint64(random.bounded(100'000'000)));
        step(m_commit);
    }

    // One row as read: column 0 is id, column 1 originalUrl, column 2 date.
    struct Row
    {
        qint64 id;
        std::string originalUrl;
        qint64 date;
    };

    [[nodiscard]] std::vector<Row> selectNewestFirst()
    {
        std::vector<Row> rows;
        // Anything other than a row, the end of results or an error, ends the loop.
        while (sqlite3_step(m_select) == SQLITE_ROW) {
            // The text is copied with its byte count from sqlite3_column_bytes, taken after
            // sqlite3_column_text, so the row owns its bytes before the next step.
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_select, 1));
            rows.push_back(Row{sqlite3_column_int64(m_select, 0),
                               std::string(text, size_t(sqlite3_column_bytes(m_select, 1))),
                               sqlite3_column_int64(m_select, 2)});
        }
        // Resetting lets the same prepared statement run again in the next timed run.
        sqlite3_reset(m_select);
        return rows;
    }

private:
    sqlite3_stmt *prepare(const char *sql)
    {
        sqlite3_stmt *statement = nullptr;
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement is kept and reused many times; -1
        // reads sql up to its terminating NUL.
        sqlite3_prepare_v3(m_database, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        return statement;
    }
    // Steps a statement that returns no rows once and resets it for its next use; the result code
    // is not looked at.
    static void step(sqlite3_stmt *statement)
    {
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }

    sqlite3 *m_database = nullptr;
    sqlite3_stmt *m_begin = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    sqlite3_stmt *m_commit = nullptr;
    sqlite3_stmt *m_select = nullptr;
};

// Sorts its own copy; for an even count it takes the upper middle value, e.g. 4 sorted values give
// index 2.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work> double milliseconds(Work &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The ratio is figure over referenceFigure: 1.20 ms against 1.00 ms prints ratio 1.20x; the goal
// is only printed beside it.
void report(const char *what, double figure, const char *reference, double referenceFigure, double goal)
{
    std::printf("%s: %.3f ms, %s: %.3f ms, ratio %.2fx (goal <= %.2fx)\n", what, figure, reference,
                referenceFigure, figure / referenceFigure, goal);
    std::fflush(stdout);
}

void benchSaveLink(const QDir &dir, int rounds, int savesPerRound)
{
    // Separate files, so neither side's rows or locks touch the other's.
    LinkStore store(dir.filePath(QStringLiteral("app-save.sqlite")));
    RawStore raw(dir.filePath(QStringLiteral("raw-save.sqlite")));
    const QString link = QStringLiteral("https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=10");
    const std::string rawLink = link.toStdString();
    std::vector<double> app;
    std::vector<double> reference;
    // Round -1 runs the same saves, but the round >= 0 test below drops its averages.
    for (int round = -1; round < rounds; ++round) { // round -1 warms both up
        double appMs = 0;
        double rawMs = 0;
        // One save of each in turn, the first of the pair alternating, so both meet the same disk state.
        for (int i = 0; i < savesPerRound; ++i) {
            const auto appSave = [&] { appMs += milliseconds([&] { store.saveLink(link); }); };
            const auto rawSave = [&] {
                rawMs +=
                    milliseconds([&] { raw.insertAndCommit(rawLink, QDateTime::currentMSecsSinceEpoch()); });
            };
            if (i % 2 == 0) {
                appSave();
                rawSave();
            } else {
                rawSave();
                appSave();
            }
        }
        if (round >= 0) {
            // One per-save mean per round; the median of these is reported, so a single slow round
            // does not move the result.
            app.push_back(appMs / savesPerRound);
            reference.push_back(rawMs / savesPerRound);
        }
    }
    report("saveLink per save (median of rounds)", median(app), "raw insert-and-commit", median(reference),
           1.3);
}

void benchFetchLinks(const QDir &dir, int records, int runs)
{
    const QString path = dir.filePath(QStringLiteral("app-fetch.sqlite"));
    // The temporary RawStore fills the file and is destroyed at the end of this statement, closing
    // its connection before LinkStore opens the file.
    RawStore(path).bulkInsert(records);
    LinkStore store(path);
    RawStore raw(path);
    std::vector<double> app;
    std::vector<double> reference;
    // Run -1 warms up. Order follows parity: fetch first when run % 2 == 0; for run -1 that is -1,
    // so select goes first.
    for (int run = -1; run < runs; ++run) {
        qsizetype fetched = 0;
        size_t selected = 0;
        double appMs = 0;
        double rawMs = 0;
        // Assigned, not added: each run times a single read of every record.
        const auto fetch = [&] { appMs = milliseconds([&] { fetched = store.fetchLinks().size(); }); };
        const auto select = [&] { rawMs = milliseconds([&] { selected = raw.selectNewestFirst().size(); }); };
        if (run % 2 == 0) {
            fetch();
            select();
        } else {
            select();
            fetch();
        }
        // Different counts would mean the two sides did unlike work, so the program stops with
        // status 1.
        if (fetched != records || selected != size_t(records)) {
            std::fprintf(stderr, "bench_store: fetched %lld and selected %zu of %d records\n",
                         qlonglong(fetched), selected, records);
            std::exit(1);
        }
        if (run >= 0) {
            app.push_back(appMs);
            reference.push_back(rawMs);
        }
    }
    const QByteArray what = "fetchLinks of " + QByteArray::number(records) + " records (median)";
    report(what.constData(), median(app), "raw SELECT ... ORDER BY date DESC, id DESC into memory",
           median(reference), 1.1);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fputs("Usage: bench_store DIR [ROUNDS] [SAVES_PER_ROUND] [RECORDS]\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // atoi gives 0 for text that is not a number. Defaults are 9 rounds, 50 saves per round and
    // 100,000 records; rounds also sets the number of fetch runs.
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 9;
    const int savesPerRound = argc > 3 ? std::atoi(argv[3]) : 50;
    const int records = argc > 4 ? std::atoi(argv[4]) : 100'000;
    benchSaveLink(dir, rounds, savesPerRound);
    benchFetchLinks(dir, records, rounds);
    return 0;
}
