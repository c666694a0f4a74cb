#pragma once

#include <QSet>
#include <QString>

namespace cloud {

/// The methods and operations that open a window which only the cloud service of an online account has. The proxy
/// refuses them with the notice below.
const QSet<QString>& onlineAccountWindows();

/// Tells the person that what was asked for needs an online account. In a program with windows this is one small
/// window, which is raised again rather than repeated; elsewhere it is a line in the log.
void showOnlineAccountNotice();

} // namespace cloud
