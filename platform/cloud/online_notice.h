#pragma once

namespace cloud {

/// Tells the person that what was asked for needs an online account. In a program with windows this is one small
/// window, which is raised again rather than repeated; elsewhere it is a line in the log.
void showOnlineAccountNotice();

} // namespace cloud
