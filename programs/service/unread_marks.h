#pragma once

#include <QObject>
#include <QSet>

namespace service {

class Service;
struct SyncFolder;
struct TaskChanges;

/// What the person has not looked at yet, by the tab or tray entry that would show it, kept across starts. A mark has
/// a type, such as "SyncFolder", and may have a detail that says what of that type it is, such as "error".
///
/// The service sets these: "SyncFolder" when a sync folder stops syncing, and "FileTransfer" with "error" or "finish"
/// when a transfer fails or ends while no client shows its transfer window.
class UnreadMarks : public QObject
{
public:
    static constexpr char kSyncFolder[] = "SyncFolder";
    static constexpr char kFileTransfer[] = "FileTransfer";
    static constexpr char kTransferFailed[] = "error";
    static constexpr char kTransferFinished[] = "finish";

    /// Throws Failure when the stored marks cannot be read.
    explicit UnreadMarks(Service& service);

    bool has(const QString& type) const;
    /// Throws Failure when the mark cannot be stored.
    void set(const QString& type, const QString& detail = {});
    /// Without a detail, every mark of the type goes. Throws Failure.
    void clear(const QString& type, const QString& detail = {});

    /// A client tells whether it shows its transfer window. When the last client goes, none does.
    void setTransferWindowShown(bool shown) { m_transferWindowShown = shown; }
    bool isTransferWindowShown() const { return m_transferWindowShown; }

private:
    void onTasksChanged(const TaskChanges& changes);
    void onSyncFolderFailed(const SyncFolder& folder);

    Service& m_service;
    /// Type and detail, as in the database.
    QSet<QPair<QString, QString>> m_marks;
    bool m_transferWindowShown = false;
};

} // namespace service
