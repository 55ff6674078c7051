// The roads a person walks, through the whole app: started as main() starts it, with the real store, settings
// and screens, the stand-in services on loopback, and driven only through what a person can do: controls
// found by their names as a screen reader finds them, then clicked, typed into, pressed. CTest runs each road
// in a process of its own, as each starts the app afresh.
#include "Person.h"
#include "RoadWorld.h"

#include "app/AppLaunch.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuilletPlugin)

using Role = QAccessible::Role;

namespace {

const QString linkField = QStringLiteral("Enter Url or Search Videos");

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

class Roads : public QObject
{
    Q_OBJECT

    RoadWorld m_world;
    std::unique_ptr<AppLaunch> m_app;
    std::unique_ptr<Person> m_person;

    // The app as a person starts it: no arguments.
    bool startApp()
    {
        m_app = std::make_unique<AppLaunch>(LaunchOptions::parse({QStringLiteral("quillet")}));
        if (!m_app->window() || !QTest::qWaitForWindowExposed(m_app->window()))
            return false;
        m_person = std::make_unique<Person>(m_app->window());
        return true;
    }

    Person &person() { return *m_person; }

    // Past the splash and the four onboarding pages, to the tabs.
    bool finishOnboarding()
    {
        return finishPages() && person().waitFor(QStringLiteral("Home"), Role::PageTab) != nullptr;
    }

    // Through the four onboarding pages by their Continue button.
    bool finishPages()
    {
        for (int page = 1; page <= 4; ++page) {
            const QStringList before = person().namesOf(Role::StaticText);
            if (!person().click(QStringLiteral("Continue"), Role::Button))
                return false;
            if (!QTest::qWaitFor([&] { return person().namesOf(Role::StaticText) != before; }))
                return false;
        }
        return true;
    }

    // Pastes the link into the home field and submits it.
    bool submit(const QString &link)
    {
        Person::copy(link);
        if (!person().click(linkField, Role::EditableText))
            return false;
        person().press(Qt::Key_A, Qt::ControlModifier);
        person().press(Qt::Key_V, Qt::ControlModifier);
        if (person().valueOf(linkField, Role::EditableText) != link)
            return false;
        return person().click(QStringLiteral("Submit"), Role::Button);
    }

    // In the open save sheet: types the name over the suggested one.
    bool nameTheVideo(const QString &name)
    {
        if (!person().click(QStringLiteral("File name"), Role::EditableText))
            return false;
        person().press(Qt::Key_A, Qt::ControlModifier);
        person().type(name);
        return person().valueOf(QStringLiteral("File name"), Role::EditableText) == name;
    }

    // Saves from the open sheet and waits for the home screen's column.
    bool saveAndReturn()
    {
        return person().click(QStringLiteral("Save"), Role::Button) &&
               person().waitUntilGone(QStringLiteral("Save Video")) &&
               person().waitFor(QStringLiteral("Submit"), Role::Button);
    }

    QStringList libraryCards() { return person().namesOf(Role::ListItem); }

private slots:
    void init()
    {
        // Whatever the app or Qt prints as a warning on the road is a fault.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QAccessible::setActive(true);
    }

    void firstVideoIsSavedUnderTheTypedName()
    {
        const QByteArray video = RoadWorld::video(300 * 1024);
        m_world.serveYouTubeVideo(QStringLiteral("/files/first.mp4"), 200, video);
        QVERIFY(startApp());
        QVERIFY(finishOnboarding());
        QVERIFY(submit(QStringLiteral("https://www.youtube.com/watch?v=r0adV1deo01")));

        QVERIFY(person().waitFor(QStringLiteral("Save Video"), Role::Dialog));
        QCOMPARE(person().valueOf(QStringLiteral("File name"), Role::EditableText),
                 QStringLiteral("YouTube r0adV1deo01.mp4"));
        QVERIFY(nameTheVideo(QStringLiteral("clip #1 ?.mp4")));
        QVERIFY(saveAndReturn());

        QCOMPARE(filesIn(m_world.videos()), QStringList{QStringLiteral("clip #1 ?.mp4")});
        QCOMPARE(contentOf(m_world.videos() + QStringLiteral("/clip #1 ?.mp4")), video);
        QTRY_COMPARE(filesIn(m_world.downloads()), QStringList());
        QCOMPARE(person().valueOf(linkField, Role::EditableText),
                 QStringLiteral("https://www.youtube.com/watch?v=r0adV1deo01"));
    }

    // Downloads wait on another file system here, so each save is a copy across file systems.
    void secondVideoGoesToAWalkedFolderBesideAFileOfTheSameName()
    {
        const QByteArray first = RoadWorld::video(100 * 1024);
        const QByteArray second = RoadWorld::video(200 * 1024);
        const QString clips = m_world.videos() + QStringLiteral("/Clips");
        QVERIFY(QDir().mkpath(clips));
        QFile theirs(clips + QStringLiteral("/YouTube r0adV1deo02.mp4"));
        QVERIFY(theirs.open(QIODevice::WriteOnly));
        theirs.write("a file of the user's own");
        theirs.close();

        if (!m_world.keepDownloadsInMemory())
            qInfo("No memory file system apart from the home folder's: the saves are renames");
        QVERIFY(startApp());
        QVERIFY(finishOnboarding());
        m_world.serveYouTubeVideo(QStringLiteral("/files/one.mp4"), 200, first);
        QVERIFY(submit(QStringLiteral("https://www.youtube.com/watch?v=r0adV1deo01")));
        QVERIFY(person().waitFor(QStringLiteral("Save Video"), Role::Dialog));
        QVERIFY(saveAndReturn());
        QCOMPARE(contentOf(m_world.videos() + QStringLiteral("/YouTube r0adV1deo01.mp4")), first);

        // The second: up to the home folder, then down through Videos into Clips.
        m_world.serveYouTubeVideo(QStringLiteral("/files/two.mp4"), 200, second);
        QVERIFY(submit(QStringLiteral("https://www.youtube.com/watch?v=r0adV1deo02")));
        QVERIFY(person().waitFor(QStringLiteral("Save Video"), Role::Dialog));
        QVERIFY(person().click(QStringLiteral("Enclosing folder"), Role::Button));
        QVERIFY(person().click(QStringLiteral("Videos"), Role::Button));
        QVERIFY(person().click(QStringLiteral("Clips"), Role::Button));
        QVERIFY(person().waitFor(QDir::toNativeSeparators(clips), Role::StaticText));
        QCOMPARE(person().valueOf(QStringLiteral("File name"), Role::EditableText),
                 QStringLiteral("YouTube r0adV1deo02.mp4"));
        QVERIFY(saveAndReturn());

        QCOMPARE(contentOf(clips + QStringLiteral("/YouTube r0adV1deo02.mp4")),
                 QByteArray("a file of the user's own"));
        QCOMPARE(contentOf(clips + QStringLiteral("/YouTube r0adV1deo02 (2).mp4")), second);
        QCOMPARE(filesIn(clips).size(), 2);
        QTRY_COMPARE(filesIn(m_world.downloads()), QStringList());

        // The next sheet starts in the folder of the last save; Cancel keeps nothing.
        QVERIFY(submit(QStringLiteral("https://www.youtube.com/watch?v=r0adV1deo03")));
        QVERIFY(person().waitFor(QStringLiteral("Save Video"), Role::Dialog));
        QVERIFY(person().waitFor(QDir::toNativeSeparators(clips), Role::StaticText));
        QVERIFY(person().click(QStringLiteral("Cancel"), Role::Button));
        QVERIFY(person().waitUntilGone(QStringLiteral("Save Video")));
        QVERIFY(person().waitFor(QStringLiteral("Submit"), Role::Button));
        QCOMPARE(filesIn(clips).size(), 2);
        QTRY_COMPARE(filesIn(m_world.downloads()), QStringList());
    }

    void aMissingFileShowsTheAlertWithItsReason()
    {
        m_world.serveYouTubeVideo(QStringLiteral("/files/gone.mp4"), 404, "Not Found");
        QVERIFY(startApp());
        QVERIFY(finishOnboarding());
        // Submit on an empty field, then on blanks: nothing happens, nothing is asked.
        QVERIFY(person().click(QStringLiteral("Submit"), Role::Button));
        QVERIFY(person().click(linkField, Role::EditableText));
        person().type(QStringLiteral("   "));
        QVERIFY(person().click(QStringLiteral("Submit"), Role::Button));
        QVERIFY(!person().sees(QStringLiteral("URL is invalid")));
        QCOMPARE(m_world.services().requestCount(), 0);

        QVERIFY(submit(QStringLiteral("https://www.youtube.com/watch?v=r0adV1deo03")));

        QVERIFY(person().waitFor(QStringLiteral("URL is invalid"), Role::StaticText));
        QVERIFY(person().sees(
            QStringLiteral("The video host refused the download or sent something that is not a video."),
            Role::StaticText));
        QVERIFY(person().click(QStringLiteral("OK"), Role::Button));
        QVERIFY(person().waitUntilGone(QStringLiteral("URL is invalid")));
        QVERIFY(person().waitFor(QStringLiteral("Submit"), Role::Button));
        QVERIFY(!person().sees(QStringLiteral("Save Video")));
        QCOMPARE(filesIn(m_world.videos()), QStringList());
        QCOMPARE(m_world.services().requestCount(), 2); // the service, then the file
        QVERIFY(person().click(QStringLiteral("Library"), Role::PageTab));
        QTRY_COMPARE(libraryCards(),
                     QStringList{QStringLiteral("https://www.youtube.com/watch?v=r0adV1deo03")});
    }

    void theLibraryKeepsWhatIsLeftAfterADeleteAndARestart()
    {
        const QStringList newestFirst{QStringLiteral("https://example.net/third"),
                                      QStringLiteral("https://example.org/second"),
                                      QStringLiteral("https://example.com/first")};
        QVERIFY(startApp());
        if (m_world.isRestart()) {
            // onboarding done on the first start: the tabs at once
            QVERIFY(person().click(QStringLiteral("Library"), Role::PageTab));
            QTRY_COMPARE(libraryCards(), (QStringList{newestFirst[0], newestFirst[2]}));
            return;
        }
        QVERIFY(finishOnboarding());
        for (qsizetype i = newestFirst.size() - 1; i >= 0; --i)
            QVERIFY(submit(newestFirst[i].mid(int(qstrlen("https://")))));
        QVERIFY(person().click(QStringLiteral("Library"), Role::PageTab));
        QTRY_COMPARE(libraryCards(), newestFirst);

        QAccessibleInterface *second = person().waitFor(newestFirst[1], Role::ListItem);
        QVERIFY(second);
        QVERIFY(person().click(QStringLiteral("Delete"), Role::Button, second));
        QTRY_COMPARE(libraryCards(), (QStringList{newestFirst[0], newestFirst[2]}));

        // Quit, and start again.
        m_app->window()->close();
        QVERIFY(!m_app->window()->isVisible());
        m_app.reset(); // as main() returns once the window is closed: the app lets go of its window's claim
        QProcess again;
        again.setProcessChannelMode(QProcess::ForwardedChannels);
        again.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(QTest::currentTestFunction())});
        QVERIFY(again.waitForFinished(60000));
        QCOMPARE(again.exitCode(), 0);
    }

    // A library file that is not a store: the app keeps running, saves the video, says once that the link is
    // not kept, and the library shows why and starts a new store beside the old file, which stays.
    void anUnreadableLibraryIsSetAsideForANewOne()
    {
        const QString store = m_world.data() + QStringLiteral("/Model.sqlite");
        QFile notes(store);
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("my notes, not a library\n") > 0);
        notes.close();
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(
                                                "^Core Data load failed: file is not a database")));
        const QByteArray video = RoadWorld::video(100 * 1024);
        m_world.serveYouTubeVideo(QStringLiteral("/files/kept.mp4"), 200, video);
        QVERIFY(startApp());
        QVERIFY(finishOnboarding());

        QVERIFY(submit(QStringLiteral("https://www.youtube.com/watch?v=r0adV1deo04")));
        QVERIFY(person().waitFor(QStringLiteral("Link not kept"), Role::StaticText));
        QVERIFY(person().click(QStringLiteral("OK"), Role::Button));
        QVERIFY(person().waitFor(QStringLiteral("Save Video"), Role::Dialog));
        QVERIFY(saveAndReturn());
        QCOMPARE(contentOf(m_world.videos() + QStringLiteral("/YouTube r0adV1deo04.mp4")), video);

        QVERIFY(person().click(QStringLiteral("Library"), Role::PageTab));
        QVERIFY(person().waitFor(QStringLiteral("Your library cannot be read"), Role::StaticText));
        QVERIFY(person().sees(QStringLiteral("file is not a database"), Role::StaticText));
        QVERIFY(person().sees(QDir::toNativeSeparators(store), Role::StaticText));
        QVERIFY(person().click(QStringLiteral("Start a new library"), Role::Button));
        QVERIFY(person().waitFor(QStringLiteral("No videos yet"), Role::StaticText));
        const QStringList aside =
            QDir(m_world.data()).entryList({QStringLiteral("Model.sqlite.unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(contentOf(m_world.data() + QLatin1Char('/') + aside.first()),
                 QByteArray("my notes, not a library\n"));

        // From now on links are kept, and nothing more is said.
        QVERIFY(person().click(QStringLiteral("Home"), Role::PageTab));
        QVERIFY(submit(QStringLiteral("example.com/after")));
        QVERIFY(person().click(QStringLiteral("Library"), Role::PageTab));
        QTRY_COMPARE(libraryCards(), QStringList{QStringLiteral("https://example.com/after")});
        QVERIFY(!person().sees(QStringLiteral("Link not kept")));
    }

    void theMenuOpensEveryToolAndEachClosesByItsBackControl()
    {
        m_world.turnConOn();
        m_world.services().route(
            QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), 200,
            R"({"choices": [{"message": {"role": "assistant", "content": "A lighthouse keeper finds a map."}}]})");
        QVERIFY(startApp());
        QVERIFY(person().waitFor(QStringLiteral("Main Menu"), Role::StaticText));

        for (const QString &entry : {QStringLiteral("Library"), QStringLiteral("Settings")}) {
            QVERIFY(person().click(entry, Role::Button));
            QVERIFY(person().click(QStringLiteral("Back"), Role::Button));
            QVERIFY(person().waitFor(QStringLiteral("Main Menu"), Role::StaticText));
        }

        // The Saver, and its two tools in sheets over it; each sheet goes with Escape.
        QVERIFY(person().click(QStringLiteral("Saver"), Role::Button));
        QVERIFY(person().waitFor(QStringLiteral("Home"), Role::StaticText));
        const QList<QPair<QString, QString>> tools{
            {QStringLiteral("What to Watch Today"), QStringLiteral("What to Watch")},
            {QStringLiteral("Smart Description"), QStringLiteral("Description AI")}};
        for (const auto &[button, title] : tools) {
            QVERIFY(person().click(button, Role::Button));
            QVERIFY(person().waitFor(title, Role::TitleBar));
            person().press(Qt::Key_Escape);
            QVERIFY(person().waitUntilGone(title, Role::TitleBar));
        }
        QVERIFY(person().click(QStringLiteral("Back"), Role::Button));
        QVERIFY(person().waitFor(QStringLiteral("Main Menu"), Role::StaticText));

        // The quiz, five answers to its score line.
        QVERIFY(person().click(QStringLiteral("Film Quiz"), Role::Button));
        for (int question = 1; question <= 5; ++question) {
            QVERIFY(person().waitFor(QStringLiteral("Question %1/5").arg(question), Role::StaticText));
            QStringList answers = person().namesOf(Role::Button);
            answers.removeAll(QStringLiteral("Back"));
            QVERIFY2(answers.size() >= 2, qPrintable(answers.join(", ")));
            QVERIFY(person().click(answers.first(), Role::Button));
            QVERIFY(person().click(QStringLiteral("Next"), Role::Button));
        }
        QVERIFY(QTest::qWaitFor([&] {
            return person()
                       .namesOf(Role::StaticText)
                       .filter(QRegularExpression(QStringLiteral("^You scored [0-5] out of 5$")))
                       .size() == 1;
        }));
        // "Back to Menu" starts a new game, as "Restart Quiz" does; the back button leaves.
        QVERIFY(person().click(QStringLiteral("Back to Menu"), Role::Button));
        QVERIFY(person().waitFor(QStringLiteral("Question 1/5"), Role::StaticText));
        QVERIFY(person().click(QStringLiteral("Back"), Role::Button));
        QVERIFY(person().waitFor(QStringLiteral("Main Menu"), Role::StaticText));

        // The plot writer asks the chat service and shows its reply.
        QVERIFY(person().click(QStringLiteral("AI Plot Writer"), Role::Button));
        QVERIFY(person().click(QStringLiteral("Enter genre or theme (e.g. sci-fi, romance)"),
                               Role::EditableText));
        person().type(QStringLiteral("sea mystery"));
        QVERIFY(person().click(QStringLiteral("Generate Plot"), Role::Button));
        QVERIFY(person().waitFor(QStringLiteral("A lighthouse keeper finds a map."), Role::StaticText));
        QCOMPARE(m_world.services().requestCount(), 1);
        QVERIFY(m_world.services().requests().first().body.contains("sea mystery"));
        QVERIFY(person().click(QStringLiteral("Back"), Role::Button));
        QVERIFY(person().waitFor(QStringLiteral("Main Menu"), Role::StaticText));

        // About App has no way back: finishing its pages presents a menu over them.
        QVERIFY(person().click(QStringLiteral("About App"), Role::Button));
        QVERIFY(finishPages());
        QVERIFY(person().waitFor(QStringLiteral("Main Menu"), Role::StaticText));
    }
};

int main(int argc, char *argv[])
{
    qSetMessagePattern(QStringLiteral("%{message}"));
    QGuiApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    Roads roads;
    return QTest::qExec(&roads, argc, argv);
}

#include "tst_roads.moc"
