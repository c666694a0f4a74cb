/*
 * Asks a yes-or-no question in a message box and runs the caller's work if the person accepts. The
 * two public functions only supply the words; ask() keeps a table, keyed by title, of the open box
 * and the pending work, and the box's finished signal takes the work out again and decides whether
 * it runs.
 */
#include "mainwindow/dialogs/questions.h"

#include "platform/ui/lite_style.h"
#include "uikit/dialogs/common_msgbox.h"

#include <QHash>
#include <QPointer>

namespace narvbox {
namespace {

struct Question
{
    QString title;
    QString text;
    QString agree;
    QString decline;
};

struct Asked
{
    // Becomes null when the box deletes itself after closing, which tells ask() to build a new
    // one.
    QPointer<NarvBoxCommonMsgbox> box;
    std::function<void()> agreed;
};

void ask(const Question& question, QWidget* parent, std::function<void()> work)
{
    static QHash<QString, Asked> open;
    Asked& asked = open[question.title];
    // Set before the check for an open box, so a repeated question swaps the work and keeps the
    // box.
    asked.agreed = std::move(work);
    if (!asked.box) {
        asked.box = new NarvBoxCommonMsgbox(parent);
        asked.box->setAttribute(Qt::WA_DeleteOnClose);
        asked.box->setWindowType(NarvBoxCommonMsgbox::ApplicationModal, px(400, 216));
        asked.box->setText(question.title);
        asked.box->setContentText(NarvBoxCommonMsgbox::escaped(question.text));
        asked.box->setOkButton(question.agree, px(88, 30));
        asked.box->setCancelButton(question.decline, px(88, 30));
        QObject::connect(asked.box, &QDialog::finished, asked.box, [title = question.title](int result) {
            // Emptied on either answer, so a declined question leaves no work behind. The entry is
            // looked up by title, so the handler holds no reference into the table.
            const std::function<void()> agreed = std::exchange(open[title].agreed, {});
            if (agreed && result == QDialog::Accepted)
                agreed();
        });
        asked.box->openMsgbox();
    }
    asked.box->raise();
    asked.box->activateWindow();
}

} // namespace

void askToTurnOnDesktopSync(QWidget* parent, std::function<void()> turnOn)
{
    ask({QObject::tr("Turn on desktop sync?"),
         QObject::tr("A program asks Narvbox to keep the files on your desktop in the cloud, and to keep them in step "
                     "from now on. Nothing is synced unless you agree."),
         QObject::tr("Turn On"), QObject::tr("Not Now")},
        parent, std::move(turnOn));
}

void askToSignInForSharedFolders(QWidget* parent, std::function<void()> signIn)
{
    ask({QObject::tr("Sign in to see your shared folders?"),
         QObject::tr("The shared folders belong to your account. Once you are signed in, Narvbox shows them."),
         QObject::tr("Sign In"), QObject::tr("Cancel")},
        parent, std::move(signIn));
}

} // namespace narvbox
