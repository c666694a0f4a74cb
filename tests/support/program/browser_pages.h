#pragma once

#include <QJsonArray>
#include <QString>

namespace test {

/// The pages that the running program's browser has, from the debugging port that the journeys have it open; none
/// while that is not open. Unlike a RemotePage it touches no page, so it costs nothing to ask often.
QJsonArray browserPages();

/// Until the program has loaded the page whose address ends with \a addressEnd, and whose title is \a title.
[[nodiscard]] bool pageLoaded(const QString& addressEnd, const QString& title);
[[nodiscard]] inline bool homePageLoaded()
{
    return pageLoaded("mine/index.html", "Home");
}

} // namespace test
