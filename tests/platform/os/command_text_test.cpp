/*
 * Checks that splitting a command line follows the Windows quoting rules, and that joining a list
 * and splitting it again gives the same list.
 */
#include "platform/os/command_text.h"
#include "support/base/runner.h"

class CommandTextTest : public QObject
{
    Q_OBJECT

private slots:
    void splitsByTheWindowsRules()
    {
        // Backslashes are special before a quote alone: each pair there gives one, and an odd one
        // makes the quote literal. So a\\\"b becomes a\"b, while a\\b keeps both. In "a""b c the
        // doubled quote gives one quote and also ends the quoted part, so the blank before c
        // splits.
        const std::pair<QString, QStringList> cases[] = {
            {" \t ", {}},
            {" a \t b ", {"a", "b"}},
            {"\"a b\" /p=\"c d\"e", {"a b", "/p=c de"}},
            {"\"\" a", {"", "a"}},
            {"a\\\\b c\\", {"a\\\\b", "c\\"}},
            {"a\\\"b", {"a\"b"}},
            {"\"a\\\\\" b", {"a\\", "b"}},
            {"a\\\\\\\"b", {"a\\\"b"}},
            {"\"a\"\"b c", {"a\"b", "c"}},
            {"\"never closed", {"never closed"}},
        };
        for (const auto& [text, arguments] : cases)
            QCOMPARE(os::splitCommandText(text), arguments);
    }

    void joiningLosesNothing()
    {
        const QStringList arguments = {"",         "/plain",    "a b",   "\"",      "\"\" /x", "end \\",
                                       "\\\\\" y", "a\\ b\\\n", "tab\t", "文 件%1", "\\"};
        QCOMPARE(os::splitCommandText(os::joinCommandText(arguments)), arguments);
        QCOMPARE(os::joinCommandText({"/tab=RecentFile", "a b"}), "/tab=RecentFile \"a b\"");
    }
};

NARVBOX_TEST(CommandTextTest)
#include "command_text_test.moc"
