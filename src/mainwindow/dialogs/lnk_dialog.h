#pragma once

#include "mainwindow/dialogs/overlay_dialog.h"

/// Offers, once for each person, to put a shortcut of Narvbox on the desktop when the main window closes. Every answer
/// ends the offer with dialogDisappear(), after which the main window goes on closing.
class NarvBoxLnkDialog : public KNarvBoxOverlayDialog
{
    Q_OBJECT

public:
    explicit NarvBoxLnkDialog(QWidget* parent = nullptr);

    /// Whether the offer is due: not yet made to the signed-in person, no shortcut on the desktop, and the product
    /// configuration asks for it.
    static bool isOfferDue();

    /// Makes the offer over \a mainWindow when it is due, and records it as made; \a onDisappear of \a receiver runs
    /// when the person has answered. False when no offer is due, and the window should close at once.
    template <typename Receiver>
    static bool offer(QWidget* mainWindow, Receiver* receiver, void (Receiver::*onDisappear)())
    {
        NarvBoxLnkDialog* dialog = dueDialog(mainWindow);
        if (!dialog)
            return false;
        connect(dialog, &NarvBoxLnkDialog::dialogDisappear, receiver, onDisappear, Qt::UniqueConnection);
        dialog->showDialog();
        return true;
    }

    void showDialog();

public slots:
    void onCloseBtnClicked();
    void onOkClicked();
    void onCancelClicked();
    void onMainWindowClose();
    void onLoginStatusChanged();
    void onClosePopupWindow();

signals:
    /// The person answered or dismissed the offer.
    void dialogDisappear();

protected:
    /// Escape, or the window manager's close of the overlay, is the close button's.
    void reject() override { onCloseBtnClicked(); }
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    /// The one dialog of \a mainWindow, with the offer recorded; null when none is due.
    static NarvBoxLnkDialog* dueDialog(QWidget* mainWindow);

    void answer(const QString& event, const QString& target = {});

    /// Set while the dialog's own request to close pop-ups goes round.
    bool m_ownEmission = false;
};
