#pragma once

#include "features/home/recapps/app_load_window.h"

class KRecAppTask;

/// The load window of a recommended application, which follows its task and says what failed.
class KRecAppLoadWindow : public KAppLoadWindow
{
    Q_OBJECT

public:
    /// What the failure text tells.
    enum ErrorKind { FileFailed = 0, AppFailed = 1, EnvironmentFailed = 2 };

    KRecAppLoadWindow(QWidget* parent, KAppObj* app, const QString& entry, KRecAppTask* task);

    void setErrorKind(int kind) { m_errorKind = kind; }
    int errorKind() const { return m_errorKind; }

    void init() override;
    void initFailedInfo() override;

protected:
    void initConnections() override;

private:
    QPointer<KRecAppTask> m_task;
    int m_errorKind = FileFailed;
};
