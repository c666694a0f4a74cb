#pragma once

#include <QSet>
#include <QString>

class QMessageBox;
class QWidget;

namespace cloud {

/// The methods and operations that open a window which only the cloud service of an online account has. The proxy
/// refuses them with the notice below.
const QSet<QString>& onlineAccountWindows();
/// What the person asked for with the window \a method, in the words of the control that asks for it; empty for a
/// method that no control names.
QString onlineAccountWindowName(const QString& method);

/// The one notice that something is not offered here, the same in every program: titled \a name, what the person
/// asked for, or "Narvbox" without one; it says that this installation does not offer it.
QMessageBox* makeNotOfferedNotice(const QString& name, QWidget* parent);

/// Tells the person that \a name needs an online account. In a program with windows this is one small window, which
/// is raised again rather than repeated; elsewhere it is a line in the log.
void showNotOffered(const QString& name = {});
/// The same for the window of \a method.
void showOnlineAccountNotice(const QString& method = {});

} // namespace cloud
