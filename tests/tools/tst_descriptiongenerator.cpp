/*
 * Checks how DescriptionGenerator turns a video title into one of four fixed descriptions. The
 * static description() looks for "how to", then "review", then "vlog" anywhere in the lower-cased
 * title and falls back to a general line when none is found. The earlier keyword wins wherever
 * each one sits in the title. A generator object keeps its own result, which only generate()
 * recomputes from the title it was given.
 */
#include "tools/DescriptionGenerator.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each expected text has to equal the generator's output character for character, because rules()
// compares with QCOMPARE.
const QString tutorial = QStringLiteral("A helpful tutorial guiding you step-by-step.");
const QString review = QStringLiteral("An insightful review sharing personal opinions and ratings.");
const QString vlog = QStringLiteral("A day-in-the-life vlog capturing personal moments and experiences.");
const QString fallback = QStringLiteral("A popular YouTube video you might enjoy watching.");

} // namespace

class TestDescriptionGenerator final : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void turkishLocaleDoesNotChangeTheRules();
    void onlyGenerateChangesTheDescription();
};

void TestDescriptionGenerator::rules_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    // Keywords match whatever their case and wherever they sit in the title, not only at its
    // start.
    QTest::newRow("capitals") << "How To Fix A Bike" << tutorial;
    QTest::newRow("all capitals") << "HOW TO FIX A BIKE" << tutorial;
    QTest::newRow("keyword inside") << "Learn how to knit" << tutorial;
    // Keyword priority decides the result, not position: "review" beats "vlog" here and "how to"
    // beats "review" in the next row.
    QTest::newRow("review before vlog") << "My vlog and review" << review;
    QTest::newRow("how to before review") << "Review: how to review" << tutorial;
    // Matching is a plain substring search with no word boundaries, so "Reviewing" counts as a
    // review.
    QTest::newRow("part of a word") << "Reviewing my old phone" << review;
    QTest::newRow("vlog") << "Paris VLOG day 3" << vlog;
    // "how to" needs exactly one ordinary space; no space, two spaces or a no-break space all
    // miss.
    QTest::newRow("no space in howto") << "Howto fix a bike" << fallback;
    QTest::newRow("two spaces") << "how  to fix a bike" << fallback;
    QTest::newRow("no-break space") << u"how\u00A0to fix a bike"_qs << fallback;
    // A null title matches nothing and gets the fallback.
    QTest::newRow("empty") << QString() << fallback;
    QTest::newRow("nothing matches") << "Sunset timelapse" << fallback;
    QTest::newRow("accented capitals") << u"ÉTÉ REVIEW À PARIS"_qs << review;
    // Full lower-casing maps the dotted capital I to "i" plus a combining dot, so the word no longer matches.
    QTest::newRow("dotted capital I") << u"REV\u0130EW"_qs << fallback;
    // Full-width forms are not folded to ASCII letters, so they never match a keyword.
    QTest::newRow("full-width letters") << u"\uFF36\uFF2C\uFF2F\uFF27"_qs << fallback;
    QTest::newRow("Greek capitals") << u"ΤΑΞΊΔΙ VLOG"_qs << vlog;
}

void TestDescriptionGenerator::rules()
{
    QFETCH(QString, title);
    QFETCH(QString, description);
    QCOMPARE(DescriptionGenerator::description(title), description);
}

// Restoring the saved default before QCOMPARE means a failure here cannot leave the Turkish locale
// in place for later tests.
void TestDescriptionGenerator::turkishLocaleDoesNotChangeTheRules()
{
    // Under Turkish rules "I" lowers to a dotless "ı"; the match must not depend on the user's language.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString description = DescriptionGenerator::description(QStringLiteral("MOVIE REVIEW"));
    QLocale::setDefault(previous);
    QCOMPARE(description, review);
}

void TestDescriptionGenerator::onlyGenerateChangesTheDescription()
{
    DescriptionGenerator generator;
    // Before the first generate() the result is empty, not the fallback.
    QCOMPARE(generator.generated(), QString());
    generator.generate();
    QCOMPARE(generator.generated(), fallback);

    QSignalSpy changed(&generator, &DescriptionGenerator::generatedChanged);
    // Setting the title neither recomputes the result nor emits generatedChanged; only the next
    // generate() does, and it emits exactly once.
    generator.setInputTitle(QStringLiteral("Camping vlog"));
    QCOMPARE(generator.generated(), fallback);
    QCOMPARE(changed.size(), 0);
    generator.generate();
    QCOMPARE(generator.generated(), vlog);
    QCOMPARE(changed.size(), 1);
}

QTEST_GUILESS_MAIN(TestDescriptionGenerator)
#include "tst_descriptiongenerator.moc"
