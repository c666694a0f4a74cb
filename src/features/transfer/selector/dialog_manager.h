#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

class NarvboxFolderSelectorDialog;

/// Shows the folder selector for the requests of other modules: one dialog for each requesting window that is to be
/// modal to it, and one shared dialog for the rest. The dialogs delete themselves when they close, and the manager
/// forgets each as it goes; a dialog knows nothing of the manager.
class NarvboxFolderSelectorDlgMgr : public QObject
{
    Q_OBJECT

public:
    static NarvboxFolderSelectorDlgMgr* instance();

    /// Takes a request text, the Base64 of a UTF-8 JSON object. False when it is unusable; nothing is shown then.
    bool showDialog(const QString& requestText);

    /// The dialog that a request with this name is shown in, or null.
    NarvboxFolderSelectorDialog* modalDialog(const QString& modalConnectName) const;
    NarvboxFolderSelectorDialog* nonModalDialog() const { return m_nonModalDialog; }

private:
    NarvboxFolderSelectorDlgMgr();

    void showModalDialog(const QString& requestText, const QString& modalConnectName);
    /// A modal dialog that has gone gives its place up, unless a newer one has taken it.
    void forgetModalDialog(const QString& modalConnectName, const QObject* dialog);

    /// Kept as objects: a dialog that is being destroyed is told apart from a newer one without being taken for a
    /// whole dialog.
    QMap<QString, QPointer<QObject>> m_modalDialogs;
    QPointer<NarvboxFolderSelectorDialog> m_nonModalDialog;
};
