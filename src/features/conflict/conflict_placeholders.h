#pragma once

#include "platform/ui/widgets/delay_init.h"

#include <QWidget>

class NarvBoxFlatButton;
class NarvBoxRotateLabel;
class QLabel;

/// What the conflict dialog shows while it asks for the two versions.
class KFileConflictContentLoadingWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit KFileConflictContentLoadingWidget(QWidget* parent = nullptr);

    void setVisible(bool visible) override;

public slots:
    void onSkinChanged();

protected:
    void delayInit() override;

private:
    NarvBoxRotateLabel* m_spinner = nullptr;
    QLabel* m_text = nullptr;
};

/// What it shows when that failed: the reason, and a way to ask again.
class KFileConflictContentLoadFailedWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit KFileConflictContentLoadFailedWidget(QWidget* parent = nullptr);

    void setErrorMsg(const QString& message);
    QString errorMsg() const { return m_message; }

signals:
    void sigReload();

public slots:
    void onSkinChanged();

protected:
    void delayInit() override;

private:
    QString m_message;
    QLabel* m_picture = nullptr;
    QLabel* m_text = nullptr;
    NarvBoxFlatButton* m_reload = nullptr;
};
