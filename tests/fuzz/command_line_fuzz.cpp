// The command line of a start, and of a second start handed over: split into words, and read as switches.

#include "core/command_line.h"
#include "fuzz/fuzz.h"
#include "platform/os/command_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    const QString commandLine = fuzz::text(data, size);
    const QStringList words = os::splitCommandText(commandLine);

    // The host joins its arguments into one text and the add-on splits it again: nothing may change on the way.
    const QString joined = os::joinCommandText(words);
    fuzz::check(os::splitCommandText(joined) == words, "joined words split into the same words", joined);

    KCommandLine command;
    fuzz::check(command.parse(commandLine) == !words.isEmpty(), "a command with words parses", commandLine);
    fuzz::check(command.args() == words, "the parsed words are the split ones");
    for (const QString& word : words) {
        if (KCommandLine::isSwitch(word))
            command.value(word.mid(1));
    }
    return 0;
}
