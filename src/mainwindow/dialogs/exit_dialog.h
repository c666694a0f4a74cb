#pragma once

#include "mainwindow/dialogs/overlay_dialog.h"

class NarvboxEasyCheckbox;

/// Asks over the main window whether Narvbox should really end. Only "Exit" ends it, through exitBtnClicked(); every
/// other way out hides the dialog. A ticked "Don't remind me next time" is stored whichever way the person leaves.
class NarvBoxExitDialog : public KNarvBoxOverlayDialog
{
    Q_OBJECT

public:
    explicit NarvBoxExitDialog(QWidget* parent = nullptr);

    /// Shows the one exit dialog of \a mainWindow, made at the first call with its exit joined to the core's end of
    /// Narvbox and the cloud service.
    static NarvBoxExitDialog* showFor(QWidget* mainWindow);

    void showDialog();

public slots:
    void onCloseBtnClicked();
    void onCheckClicked() { }
    void onConsiderAgainClicked();
    void onExitClicked();
    void onMainWindowClose();

signals:
    void exitBtnClicked();

protected:
    /// Escape, or the window manager's close of the overlay, is the close button's.
    void reject() override { onCloseBtnClicked(); }
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// Reports the way out and stores a ticked box.
    void leave(const QString& event, const QString& target = {});

    NarvboxEasyCheckbox* m_checkBox;
};
