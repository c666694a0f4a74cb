#pragma once

#include "core/helpers/tabs.h"

#include <functional>
#include <vector>

class NarvBoxCentralArea;
class NarvBoxTabPage;

/// How the page of one navigation tab is made. A feature with a tab of its own adds a line to tabPages().
struct TabPageEntry
{
    Tab tab;
    /// Makes the page as a child of the central area, joined to what the page asks of it.
    std::function<NarvBoxTabPage*(NarvBoxCentralArea* area)> make;
};

/// The pages of the features' tabs. The central area makes those whose tabs its navigation holds.
const std::vector<TabPageEntry>& tabPages();
