#pragma once

#include <QVariant>

#include <functional>
#include <map>

class QWidget;

namespace narvbox {

/// The windows that a lower layer may ask for without knowing them: a table from a kind of window to the function
/// that opens it with its parameters, and to the one that finds it while it exists. The layer that knows the windows
/// fills the table; a kind that nobody added is a window that this program does not have.
template <typename Kind>
class OpenerTable
{
public:
    using Opener = std::function<void(const QVariant& params)>;
    using Finder = std::function<QWidget*()>;

    void add(Kind kind, Opener open, Finder find = {}) { m_entries[kind] = {std::move(open), std::move(find)}; }

    /// False when the program has no such window.
    bool open(Kind kind, const QVariant& params = {}) const
    {
        const auto entry = m_entries.find(kind);
        if (entry == m_entries.end() || !entry->second.open)
            return false;
        entry->second.open(params);
        return true;
    }

    /// Null while the window does not exist.
    QWidget* find(Kind kind) const
    {
        const auto entry = m_entries.find(kind);
        return entry != m_entries.end() && entry->second.find ? entry->second.find() : nullptr;
    }

    bool has(Kind kind) const { return m_entries.count(kind) != 0; }

private:
    struct Entry
    {
        Opener open;
        Finder find;
    };

    std::map<Kind, Entry> m_entries;
};

} // namespace narvbox
