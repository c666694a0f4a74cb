#pragma once

#include "mainwindow/dialogs/overlay_dialog.h"

#include <QPixmap>

/// The guide with which the search offers membership for full-text search: a picture panel over the main window with
/// a title, an explanation, a close button and "Activate now", which opens the membership purchase. Run it with
/// exec(); it returns Accepted only after "Activate now".
class NarvBoxContentSearchGuideDialog : public KNarvBoxOverlayDialog
{
    Q_OBJECT

public:
    explicit NarvBoxContentSearchGuideDialog(QWidget* parent = nullptr);

public slots:
    void onCloseBtnClick();
    void onOkButtonClicked();
    void onLoginStatusChanged();
    void onMainWindowClose();
    void onClosePopupWindow();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void postClick(const QString& target);

    QPixmap m_picture;
};
