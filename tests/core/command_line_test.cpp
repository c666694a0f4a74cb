#include "core/command_line.h"
#include "core/helpers/tabs.h"
#include "support/base/runner.h"

class CommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void findsKeysAndValues()
    {
        const struct
        {
            QString text, key, value;
        } cases[] = {
            {"-TAB:FileRadar", "Tab", "FileRadar"},
            {"/a=b", "a", "b"},
            {"/a=", "a=", ""},
            {"/x:y=z=", "x:y", "z="},
            {"/u:a:b", "u", "a:b"},
            {"/show", "show", ""},
            {"/from=tray /FROM=desktop", "from", "desktop"},
            {"\"/param=a b\" x", "param", "a b"},
        };
        for (const auto& [text, key, value] : cases) {
            KCommandLine command;
            QVERIFY(command.parse(text));
            QVERIFY2(command.contains(key), qPrintable(text));
            QCOMPARE(command.value(key), value);
        }
    }

    void passesOverWhatIsNoSwitch()
    {
        KCommandLine command;
        QVERIFY(command.parse("/old"));
        QVERIFY(command.parse("narvbox / - tab=1"));
        for (const char* key : {"", "old", "narvbox", "tab", "ab"})
            QVERIFY(!command.contains(key));
        QVERIFY(!command.parse(QString()));
        QVERIFY(!command.parse("  "));
    }

    void namesTabs()
    {
        using narvbox::NarvBoxHelper::tabIdFromName;
        QCOMPARE(tabIdFromName("FILETRANSFER"), Tab::FileTransfer);
        QCOMPARE(tabIdFromName(" FileTransfer"), Tab::None);
        QCOMPARE(tabIdFromName("Share"), Tab::None);
    }
};

NARVBOX_TEST(CommandLineTest)
#include "command_line_test.moc"
