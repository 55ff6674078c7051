// Every screen through the accessibility tree: buttons have names, and the "press" action works.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

// Links the static QML plugin so the `import Quillet` line that treeOf writes into its generated
// window resolves, together with the `qrc:/` import path each test adds.
Q_IMPORT_QML_PLUGIN(QuilletPlugin)

class AccessibilityTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataDir;

    // A snapshot of one accessible element: role and name are copied when the tree is collected,
    // so a Node does not follow later changes, and the tests collect again after every action; the
    // interface pointer is kept only to run actions.
    struct Node
    {
        QAccessible::Role role;
        QString name;
        QAccessibleInterface *interface;
    };

    // Walks the tree depth first, parent before children, so list order is document order; an
    // invisible node is dropped together with its whole subtree, and a null node (no interface, or
    // an empty child slot) ends that branch quietly.
    static void collect(QAccessibleInterface *node, QList<Node> &nodes)
    {
        if (!node || node->state().invisible)
            return;
        nodes.append({node->role(), node->text(QAccessible::Name), node});
        for (int i = 0; i < node->childCount(); ++i)
            collect(node->child(i), nodes);
    }

    // The screen ("Type" or "Type property: value") alone in a window, and its accessibility tree.
    QList<Node> treeOf(QQmlApplicationEngine &engine, const QByteArray &screen)
    {
        // Only the first word names the type; everything after it is passed through raw. For
        // "SettingsView showBackButton: true", parts.first() is "SettingsView" and mid(12) yields
        // " showBackButton: true", leading space included, so values holding spaces such as "\"not
        // a link\"" survive.
        const QList<QByteArray> parts = screen.split(' '); // "Type property: value ..."
        const QByteArray properties = screen.mid(parts.first().size());
        // The screen fills a fixed 390 by 844 window, so every test sees the same layout whatever
        // the host screen is.
        engine.loadData("import QtQuick\nimport Quillet\nWindow { width: 390; height: 844; visible: true; " +
                        parts.first() + " { anchors.fill: parent;" + properties + " } }");
        // A failed load leaves no root object, so value(0) is null and the empty list returned
        // makes the caller's checks fail instead of crashing; each test owns a fresh engine, so
        // root 0 is this window.
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        if (!window || !QTest::qWaitForWindowExposed(window))
            return {};
        QList<Node> nodes;
        collect(QAccessible::queryAccessibleInterface(window), nodes);
        return nodes;
    }

    // Re-reads the tree of a window that is already shown, used after an action has changed what
    // is on screen.
    static QList<Node> treeOf(QQuickWindow *window)
    {
        QList<Node> nodes;
        collect(QAccessible::queryAccessibleInterface(window), nodes);
        return nodes;
    }

    // Matches the name under any role, so a static text or a button both count.
    static bool hasName(const QList<Node> &nodes, const QString &name)
    {
        return std::any_of(nodes.cbegin(), nodes.cend(), [&](const Node &n) { return n.name == name; });
    }

    // Presses the first button of that name through the accessibility action.
    static bool press(const QList<Node> &nodes, const QString &name)
    {
        // Takes the first match in collection order and only under the Button role, so a text with
        // the same name is never pressed; false means no such button was in the snapshot.
        for (const Node &node : nodes) {
            if (node.role == QAccessible::Button && node.name == name) {
                node.interface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                return true;
            }
        }
        return false;
    }

    // Keeps order and duplicates, and also keeps empty names, which everyButtonHasAName relies on
    // to spot unnamed buttons.
    static QStringList namesOf(const QList<Node> &nodes, QAccessible::Role role)
    {
        QStringList names;
        for (const Node &node : nodes) {
            if (node.role == role)
                names.append(node.name);
        }
        return names;
    }

private slots:
    // The data folder is pointed at a temporary directory before any engine exists, so screens
    // that read stored data never touch the user's own; accessibility is switched on so the
    // interfaces are built with no screen reader running.
    void initTestCase()
    {
        qputenv("QUILLET_DATA_DIR", m_dataDir.path().toUtf8());
        QAccessible::setActive(true);
    }

    void everyButtonHasAName_data()
    {
        // someButtons is a sample that must be present, not the full list: other named buttons on
        // the screen are allowed.
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<QStringList>("someButtons");
        QTest::addRow("tabs") << QByteArray("MainView") << QStringList{"Submit"};
        QTest::addRow("menu") << QByteArray("ConMainView")
                              << QStringList{"Saver",     "Library",        "Settings",
                                             "Film Quiz", "AI Plot Writer", "About App"};
        QTest::addRow("settings") << QByteArray("SettingsView showBackButton: true")
                                  << QStringList{"Back",           "Contact us", "Terms of Use",
                                                 "Privacy Policy", "How to use", "Share the app"};
        QTest::addRow("saver") << QByteArray("HomeContentView showBackButton: true")
                               << QStringList{"Back", "Submit"};
        QTest::addRow("library") << QByteArray("LibraryView showBackButton: true") << QStringList{"Back"};
        QTest::addRow("onboarding") << QByteArray("PrerollView") << QStringList{"Continue"};
        QTest::addRow("quiz") << QByteArray("FilmQuizView") << QStringList{"Back"};
        QTest::addRow("plot writer") << QByteArray("AIPlotWriterView")
                                     << QStringList{"Back", "Generate Plot"};
    }

    void everyButtonHasAName()
    {
        QFETCH(QByteArray, screen);
        QFETCH(QStringList, someButtons);
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        const QList<Node> nodes = treeOf(engine, screen);
        QVERIFY(!nodes.isEmpty());
        const QStringList buttons = namesOf(nodes, QAccessible::Button);
        // Every button found, not just the sampled ones, must carry a non-empty name.
        for (const QString &name : buttons)
            QVERIFY2(!name.isEmpty(), "a button without a name");
        for (const QString &name : someButtons)
            QVERIFY2(buttons.contains(name), qPrintable(name + " is not a button in " + buttons.join(", ")));
        // At least one static text must reach the tree, so a screen whose labels are hidden from
        // assistive tools fails here.
        const QStringList texts = namesOf(nodes, QAccessible::StaticText);
        QVERIFY2(!texts.isEmpty(), "the screen's texts are in the tree");
    }

    // Once a full-screen presentation has slid in, what it covers is gone from the tree, so a screen reader
    // neither reads nor presses it; it is back as soon as the presentation starts to leave.
    void aCoveredScreenLeavesTheTree_data()
    {
        // coverName is the button that brings the covering screen in; an empty coverName marks the
        // onboarding case, where "Continue" on the last page opens the main screen. The first
        // entries of covered and onTop also serve as the wait conditions.
        QTest::addColumn<QByteArray>("screen");
        QTest::addColumn<QString>("coverName");
        QTest::addColumn<QStringList>("covered");
        QTest::addColumn<QStringList>("onTop");
        QTest::addRow("quiz over the menu") << QByteArray("ConMainView") << "Film Quiz"
                                            << QStringList{"Main Menu", "Saver", "Library", "About App"}
                                            << QStringList{"Back", "🎬 Film Quiz"};
        QTest::addRow("main screen over the onboarding")
            << QByteArray("PrerollView") << "" << QStringList{"Continue", "Opera\uFEFFte with\nmultiuse mode"}
            << QStringList{"Home", "Library", "Settings"};
    }

    void aCoveredScreenLeavesTheTree()
    {
        QFETCH(QByteArray, screen);
        QFETCH(QString, coverName);
        QFETCH(QStringList, covered);
        QFETCH(QStringList, onTop);
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QList<Node> before = treeOf(engine, screen);
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        // Jumps the screen item (the window content item's first child, the type treeOf declared)
        // to its last page, then collects again because the first snapshot shows the old page.
        if (coverName.isEmpty()) {
            // the last page, whose button finishes
            window->contentItem()->childItems().value(0)->setProperty("currentPage", 3);
            before = treeOf(window);
        }
        for (const QString &name : covered)
            QVERIFY2(hasName(before, name), qPrintable(name + " is not in the tree before"));
        // Pressing acts on the old snapshot, which is still valid for this action because nothing
        // has moved yet.
        QVERIFY(press(before, coverName.isEmpty() ? QStringLiteral("Continue") : coverName));
        // Waits for the presentation to slide in: first the top screen appears, then the covered
        // one leaves, as the covered names stay in the tree while the slide runs.
        QTRY_VERIFY(hasName(treeOf(window), onTop.first()));
        QTRY_VERIFY(!hasName(treeOf(window), covered.first()));
        // One snapshot taken after both waits is checked against the full lists, not just their
        // first entries.
        const QList<Node> covering = treeOf(window);
        for (const QString &name : covered)
            QVERIFY2(!hasName(covering, name), qPrintable(name + " is still in the tree"));
        for (const QString &name : onTop)
            QVERIFY2(hasName(covering, name), qPrintable(name + " is not in the tree"));
        if (coverName.isEmpty())
            return; // nothing closes a main screen
        // No wait after "Back": the covered names must return as soon as the presentation starts
        // to leave, so the tree read straight away has to hold them.
        QVERIFY(press(covering, "Back"));
        const QList<Node> leaving = treeOf(window);
        for (const QString &name : covered)
            QVERIFY2(hasName(leaving, name), qPrintable(name + " is not back"));
    }

    // The home screen's own field and buttons, drawn on plain items: the field is editable text under its
    // name, "Submit" fires from the press action, and the alert it raises is answered the same way.
    void theHomeScreenWorksThroughTheTree()
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        // The field is preset to text that is not a link, so Submit is expected to raise the
        // invalid-input alert.
        const QList<Node> nodes = treeOf(engine, "HomeContentView urlOrSearch: \"not a link\"");
        const QStringList fields = namesOf(nodes, QAccessible::EditableText);
        // Exactly one editable text on the screen, named by its placeholder.
        QCOMPARE(fields, QStringList{"Enter Url or Search Videos"});
        for (const Node &node : nodes) {
            if (node.role == QAccessible::EditableText) {
                QVERIFY(node.interface->state().editable);
                QVERIFY(node.interface->state().focusable);
                QCOMPARE(node.interface->text(QAccessible::Value), QStringLiteral("not a link"));
            }
        }
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        // The submission object is read off the screen item itself to watch its alert flag
        // directly.
        QObject *submission =
            window->contentItem()->childItems().value(0)->property("submission").value<QObject *>();
        QVERIFY(submission);
        QVERIFY(press(nodes, "Submit"));
        QTRY_VERIFY(submission->property("showInvalidAlert").toBool());
        QList<Node> alerted;
        // The comma operator collects the tree again on every retry, and the condition holds only
        // once exactly one alert message is present.
        QTRY_VERIFY((alerted = treeOf(window), namesOf(alerted, QAccessible::AlertMessage).size() == 1));
        // Answering "OK" clears the flag at once, which is checked without waiting, while the
        // alert's removal from the tree is waited for.
        QVERIFY(press(alerted, "OK"));
        QVERIFY(!submission->property("showInvalidAlert").toBool());
        QTRY_VERIFY(namesOf(treeOf(window), QAccessible::AlertMessage).isEmpty());
    }

    // Presses "Library" on the menu and expects the menu item's showLibrary property to turn true.
    void pressingAMenuEntryOpensItsScreen()
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        const QList<Node> nodes = treeOf(engine, "ConMainView");
        for (const Node &node : nodes) {
            if (node.role == QAccessible::Button && node.name == QLatin1String("Library")) {
                node.interface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                break;
            }
        }
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QObject *conMain = window->contentItem()->childItems().value(0);
        QVERIFY(conMain);
        QTRY_VERIFY(conMain->property("showLibrary").toBool());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
