#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

/// What the fuzz targets share: the process they run in, and how an input becomes text.
namespace fuzz {

enum class Application { Core, Widgets };

/// Makes a private profile and the application object once, for the whole run. Qt's warnings about the input are
/// dropped, since the readers are meant to meet bad input.
void setUp(Application application = Application::Core);

/// The input as UTF-8, as it would come from a socket or a command line.
QString text(const std::uint8_t* data, std::size_t size);

/// Ends the run as a crash would, so that both drivers keep the input: a rule that the reader must keep was broken.
[[noreturn]] void fail(const char* rule, const QString& detail = {});

/// Fails unless \a holds.
inline void check(bool holds, const char* rule, const QString& detail = {})
{
    if (!holds)
        fail(rule, detail);
}

} // namespace fuzz
