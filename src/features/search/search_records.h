#pragma once

#include <QObject>
#include <QStringList>

/// The mini search window's last searched texts, newest first: read once a process, written when the application
/// quits and when the window's close button is pressed.
class NarvBoxMiniSearchRecordHelper : public QObject
{
    Q_OBJECT

public:
    /// The one store of the process, a child of the application object; null without one.
    static NarvBoxMiniSearchRecordHelper* instance();

    QStringList records();
    /// Moves an equal text, or puts a new one, at the front.
    void addRecord(const QString& text);
    void clearRecords() { m_records.clear(); }
    static int maxRecordCount() { return 15; }

public slots:
    void onAppAboutToQuit();

private:
    explicit NarvBoxMiniSearchRecordHelper(QObject* parent);

    QStringList m_records;
    bool m_loaded = false;
};
