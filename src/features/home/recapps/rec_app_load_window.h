#pragma once

#include "features/home/recapps/app_load_window.h"
#include "features/home/recapps/rec_app_load.h"

/// The load window of a recommended application, which follows the load of its task and says what failed.
class KRecAppLoadWindow : public KAppLoadWindow
{
    Q_OBJECT

public:
    /// What the failure text tells.
    enum ErrorKind { FileFailed = 0, AppFailed = 1, EnvironmentFailed = 2 };

    /// \a task may be null, for a window that follows nothing.
    KRecAppLoadWindow(QWidget* parent, KAppObj* app, const QString& entry, KRecAppLoad* task);

    void setErrorKind(int kind) { m_errorKind = kind; }
    int errorKind() const { return m_errorKind; }

    void init() override;
    void initFailedInfo() override;

protected:
    void initConnections() override;

private:
    QPointer<KRecAppLoad> m_task;
    int m_errorKind = FileFailed;
};
