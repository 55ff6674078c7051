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

Q_IMPORT_QML_PLUGIN(QuilletPlugin)

class AccessibilityTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataDir;

    struct Node
    {
        QAccessible::Role role;
        QString name;
        QAccessibleInterface *interface;
    };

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
        const QList<QByteArray> parts = screen.split(' '); // "Type property: value ..."
        const QByteArray properties = screen.mid(parts.first().size());
        engine.loadData("import QtQuick\nimport Quillet\nWindow { width: 390; height: 844; visible: true; " +
                        parts.first() + " { anchors.fill: parent;" + properties + " } }");
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        if (!window || !QTest::qWaitForWindowExposed(window))
            return {};
        QList<Node> nodes;
        collect(QAccessible::queryAccessibleInterface(window), nodes);
        return nodes;
    }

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
    void initTestCase()
    {
        qputenv("QUILLET_DATA_DIR", m_dataDir.path().toUtf8());
        QAccessible::setActive(true);
    }

    void everyButtonHasAName_data()
    {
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
        for (const QString &name : buttons)
            QVERIFY2(!name.isEmpty(), "a button without a name");
        for (const QString &name : someButtons)
            QVERIFY2(buttons.contains(name), qPrintable(name + " is not a button in " + buttons.join(", ")));
        const QStringList texts = namesOf(nodes, QAccessible::StaticText);
        QVERIFY2(!texts.isEmpty(), "the screen's texts are in the tree");
    }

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
