/*
 * Creates the one state manager on first use and emits each state set, even one equal to the last.
 */
#include "features/search/search_state.h"

KSearchStateManager* KSearchStateManager::instance()
{
    static KSearchStateManager* const manager = [] {
        auto* created = new KSearchStateManager;
        emit created->StateChange(0);
        return created;
    }();
    return manager;
}

void KSearchStateManager::setState(int state)
{
    m_state = state;
    emit StateChange(state);
}
