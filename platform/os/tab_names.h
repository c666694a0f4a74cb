#pragma once

#include <span>

/// The words by which a command line's "/tab=" names the main window's tabs, with the number that each tab travels as
/// and what it opens. The programs that read a command line and the one that explains it share this one list.
namespace os {

struct TabName
{
    const char* word;
    int id;
    /// For a person who reads the program's help.
    const char* opens;
};

std::span<const TabName> tabNames();

} // namespace os
