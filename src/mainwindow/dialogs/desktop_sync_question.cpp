#include "mainwindow/dialogs/desktop_sync_question.h"

#include "platform/ui/lite_style.h"
#include "uikit/dialogs/common_msgbox.h"

#include <QPointer>

namespace narvbox {

void askToTurnOnDesktopSync(QWidget* parent, std::function<void()> turnOn)
{
    // One question at a time: a request that comes while it is open takes the place of the one before.
    static QPointer<NarvBoxCommonMsgbox> open;
    static std::function<void()> agreed;
    agreed = std::move(turnOn);
    if (!open) {
        open = new NarvBoxCommonMsgbox(parent);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->setWindowType(NarvBoxCommonMsgbox::ApplicationModal, px(400, 216));
        open->setText(QObject::tr("Turn on desktop sync?"));
        open->setContentText(NarvBoxCommonMsgbox::escaped(
            QObject::tr("A program asks Narvbox to keep the files on your desktop in the cloud, and to keep them in "
                        "step from now on. Nothing is synced unless you agree.")));
        open->setOkButton(QObject::tr("Turn On"), px(88, 30));
        open->setCancelButton(QObject::tr("Not Now"), px(88, 30));
        QObject::connect(open, &QDialog::finished, open, [](int result) {
            if (const std::function<void()> turnOn = std::exchange(agreed, {}); turnOn && result == QDialog::Accepted)
                turnOn();
        });
        open->openMsgbox();
    }
    open->raise();
    open->activateWindow();
}

} // namespace narvbox
