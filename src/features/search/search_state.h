#pragma once

#include <QObject>

/// What the mini search window is searching: 0 for nothing, otherwise a combination of the bits below.
namespace SearchState {
constexpr int SearchActive = 0x1000;
constexpr int ContentSearching = 0x0100;
constexpr int LocalSearching = 0x0010;
constexpr int CloudSearching = 0x0001;
constexpr int AllSearching = SearchActive | ContentSearching | LocalSearching | CloudSearching;
} // namespace SearchState

/// Holds the search state of the process and tells the window's body of each change.
class KSearchStateManager : public QObject
{
    Q_OBJECT

public:
    static KSearchStateManager* instance();

    int state() const { return m_state; }
    /// Announces the state also when it did not change.
    void setState(int state);
    void addState(int bits) { setState(m_state | bits); }
    void removeState(int bits) { setState(m_state & ~bits); }
    bool has(int bits) const { return (m_state & bits) == bits; }

public slots:
    void onCallStateChange() { emit StateChange(m_state); }

signals:
    void StateChange(int state);

private:
    KSearchStateManager() = default;

    int m_state = 0;
};
