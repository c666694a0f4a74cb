#include "core/helpers/copy_files.h"

#include "core/core_base.h"
#include "platform/os/file_operation.h"
#include "platform/ui/lite_style.h"

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

using os::FileOperation;

namespace narvbox::NarvBoxHelper {
namespace {

constexpr int kProgressSteps = 1000;
constexpr int kQuietStartMs = 400;
constexpr int kWindowWidth = 420;

/// The window of one operation. It appears only when the work takes a while, or raises a question.
class ProgressWindow : public QProgressDialog
{
public:
    ProgressWindow(const QString& title, const QString& name)
    {
        auto* label = new QLabel(fontMetrics().elidedText(name, Qt::ElideMiddle, px(kWindowWidth - 40)));
        label->setTextFormat(Qt::PlainText);
        setLabel(label);
        setWindowTitle(title);
        setWindowModality(Qt::ApplicationModal);
        setMinimumWidth(px(kWindowWidth));
        setMinimumDuration(kQuietStartMs);
        setAutoReset(false);
        setMaximum(kProgressSteps);
        setValue(0);
    }

    bool showProgress(qint64 bytesDone, qint64 bytesInAll)
    {
        if (bytesInAll > 0 && !wasCanceled())
            setValue(static_cast<int>(std::min(1.0, static_cast<double>(bytesDone) / bytesInAll) * kProgressSteps));
        return !wasCanceled();
    }

    FileOperation::Answer askOverwrite(const QString& existingPath)
    {
        using Answer = FileOperation::Answer;
        forceShow();
        QMessageBox box(QMessageBox::NoIcon, windowTitle(),
                        QObject::tr("There is already a file named “%1”. Do you want to replace it?")
                            .arg(QFileInfo(existingPath).fileName()),
                        QMessageBox::Cancel, this);
        box.setTextFormat(Qt::PlainText);
        QPushButton* skip = box.addButton(QObject::tr("Skip"), QMessageBox::NoRole);
        const QHash<const QAbstractButton*, Answer> answers = {
            {box.addButton(QObject::tr("Replace"), QMessageBox::YesRole), Answer::Replace},
            {box.addButton(QObject::tr("Replace all"), QMessageBox::YesRole), Answer::ReplaceAll},
            {skip, Answer::Skip},
        };
        box.setDefaultButton(skip);
        box.exec();
        return answers.value(box.clickedButton(), Answer::Cancel);
    }
};

FileOperation::Result runWithWindow(FileOperation operation, const QString& name)
{
    ProgressWindow window(operation.kind == FileOperation::Kind::Move ? QObject::tr("Moving") : QObject::tr("Copying"),
                          name);
    operation.progress = std::bind_front(&ProgressWindow::showProgress, &window);
    operation.askOverwrite = std::bind_front(&ProgressWindow::askOverwrite, &window);
    return operation.run();
}

} // namespace

bool shellCopyOrMoveFile(const QString& destination, const QString& source, bool move, bool silent)
{
    using Result = FileOperation::Result;
    const FileOperation operation{move ? FileOperation::Kind::Move : FileOperation::Kind::Copy, source, destination};
    const QString name = QDir(source).dirName();
    const Result result = silent ? operation.run() : runWithWindow(operation, name);

    if (result == Result::IntoItself) {
        showMessage(QObject::tr("“%1” cannot be put inside itself.").arg(name));
    } else if (result == Result::Failed) {
        const QString text = move ? QObject::tr("“%1” could not be moved.") : QObject::tr("“%1” could not be copied.");
        showMessage(text.arg(name));
    }
    return result == Result::Done || result == Result::Skipped;
}

} // namespace narvbox::NarvBoxHelper
