/*
 * Looks for the engine's helper program on disk, and has a dialog that repeats the look on a
 * timer. The dialog ends as accepted once the file is there, or as rejected on Cancel.
 */
#include "platform/web/browser_state.h"

#include "platform/ui/lite_style.h"

#include <QDialogButtonBox>
#include <QLibraryInfo>
#include <QProgressBar>

using namespace std::chrono_literals;

KxCefPluginState::State KxCefPluginState::state()
{
    // The places in which the engine looks.
    QStringList candidates{qEnvironmentVariable("QTWEBENGINEPROCESS_PATH")};
    // A path in the variable replaces the default places: if nothing exists there, the answer is
    // Missing even with a copy beside the program.
    if (candidates.first().isEmpty()) {
        candidates = QStringList{QLibraryInfo::location(QLibraryInfo::LibraryExecutablesPath) + "/QtWebEngineProcess",
                                 QCoreApplication::applicationDirPath() + "/QtWebEngineProcess"};
    }
    return std::ranges::any_of(candidates, [](const QString& path) { return QFile::exists(path); }) ? Ready : Missing;
}

KCefLoadingProgressDlg::KCefLoadingProgressDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Waiting for the browser engine"));

    auto* text = new QLabel(tr("Narvbox shows its pages with Qt WebEngine, which is not completely installed. "
                               "Install it again, and Narvbox will carry on."));
    text->setWordWrap(true);
    auto* progress = new QProgressBar;
    // Equal bounds make the bar show activity without a percentage.
    progress->setRange(0, 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(24, 24, 24, 24));
    layout->setSpacing(px(16));
    layout->addWidget(text);
    layout->addWidget(progress);
    layout->addWidget(buttons);
    setMinimumWidth(px(400));

    auto* poll = new QTimer(this);
    // The first look comes 500 ms after construction, not at once; the timer is the dialog's child
    // and goes with it.
    connect(poll, &QTimer::timeout, this, [this] {
        if (KxCefPluginState::state() == KxCefPluginState::Ready)
            accept();
    });
    poll->start(500ms);
}
