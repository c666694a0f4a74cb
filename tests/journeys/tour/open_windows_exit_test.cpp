/*
 * Ends the program while a window besides the main one still shows its page, and expects exits()
 * to succeed all the same. The two data rows differ in who opens that window: a command to the
 * program itself, or a test::Sibling. Both use one Journey, whose report.txt is uploaded once, and
 * cleanup() ends the programs after each row.
 */
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/sibling.h"

/// The windows of their own that a person leaves open when Narvbox ends, through the real program.
class OpenWindowsExitTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;

private slots:
    void initTestCase()
    {
        m_journey.emplace();
        m_journey->cloud.upload("report.txt", "one");
    }

    void cleanup() { m_journey->endPrograms(); }

    void anExitWithTheirPagesShownEndsAsAQuitDoes_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("shared folders") << "shares";
        QTest::newRow("a history, which a module asked for") << "history";
    }

    void anExitWithTheirPagesShownEndsAsAQuitDoes()
    {
        QFETCH(QString, window);
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        // Declared outside the branch, so the module that asked for the history lives until after
        // the exit is checked.
        std::optional<test::Sibling> sibling;
        if (window == "shares") {
            QVERIFY(narvbox.command({"/options=sharefolder"}));
            test::RemotePage page("sharefolder/index.html");
            QVERIFY(page.waitFor("#new-shared-folder"));
        } else {
            sibling.emplace();
            QVERIFY(sibling->show("HistoryDlg path=report.txt entrance=exit"));
            test::RemotePage page("entrance=exit");
            QVERIFY(page.waitFor("[role=row] text=Version 1"));
        }
        QVERIFY2(narvbox.exits(), qPrintable(narvbox.warnings().join('\n')));
    }
};

NARVBOX_X11_TEST(OpenWindowsExitTest)
#include "open_windows_exit_test.moc"
