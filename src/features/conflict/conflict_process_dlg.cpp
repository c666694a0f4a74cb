/*
 * Carries out a list of steps, such as download, backup, upload and deployment, and shows their
 * progress or failure. startPlan copies the plan into m_pending; runNextStep takes one step off it
 * and hands the work to m_operation, whose signals come back to the result and progress slots.
 * These call finishStep, which goes on to the next step, or showErrorView, which ends the try. A
 * retry runs the whole plan again, while paths and ids from the earlier try carry over. Once
 * m_closing is set no further step starts, and closing first tries to cancel a running transfer.
 */
#include "features/conflict/conflict_process_dlg.h"

#include "core/core_base.h"
#include "core/usage_event.h"
#include "features/conflict/conflict_helpers.h"
#include "platform/os/local_file.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/button_keys.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/resource_loader.h"
#include "uikit/widgets/flat_button.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <array>

using narv::drel::CloudItem;
using narv::drel::FileState;
using namespace KNarvBoxCloudFileOperation;

namespace {

// The full bar stays in view for this long before the dialog accepts.
constexpr int kAcceptDelayMs = 500;
constexpr int kCancelRetryMs = 1000;
// retryCancelDownloadTask counts this down before it asks: of five timer calls the first four try
// to cancel again and the fifth just closes, so closing waits about five seconds at most.
constexpr int kCancelRetries = 5;

int scaled(int value)
{
    return qRound(KLiteStyle::dpiScaled(value));
}

/// A system message without its line breaks and full stops, to be part of a sentence.
QString cleaned(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("[\\r\\n.\\x{3002}]")));
}

QFont pixelFont(int pixels)
{
    QFont font;
    font.setPixelSize(scaled(pixels));
    return font;
}

// Changes one role in a copy of the widget's palette, so its other colours stay as they are.
void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

/// The skin's colour of a part of the dialog, or the dialog's own.
QColor themeColour(const QString& property, const QColor& fallback)
{
    return PyraLiteUi::KDrawHelper::getColorFromTheme(QStringLiteral("KConflictProcessDlg"), property, fallback);
}

/// The colours of a part in the four states of a button: the property and its "-hover", "-down" and "-disable".
std::array<QColor, 4> stateColours(const QString& property, const std::array<QColor, 4>& fallbacks)
{
    // The order is normal, hover, down, disable, and callers pass the elements on by index. With
    // only three fallbacks, as for "cancelUpdate-text", the fourth is a default QColor, which that
    // caller leaves unused.
    return {themeColour(property, fallbacks[0]), themeColour(property + "-hover", fallbacks[1]),
            themeColour(property + "-down", fallbacks[2]), themeColour(property + "-disable", fallbacks[3])};
}

NarvBoxFlatButton* actionButton(QWidget* parent, const QString& text)
{
    auto* button = new NarvBoxFlatButton(parent);
    button->setFixedSize(scaled(80), scaled(30));
    button->setFont(pixelFont(14));
    button->setText(text);
    button->setBorderWidth(1);
    button->setBorderRadius(scaled(4));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Accepts a name only as a single path component, since it is joined to a folder: "a.docx" passes,
// while "x/a.docx", ".." and an empty name do not.
bool isSafeName(const QString& name)
{
    return !name.isEmpty() && !name.contains('/') && !name.contains('\\') && name != "." && name != ".."
           && !name.contains(QChar::Null);
}

} // namespace

void KProcessLineWidget::setValue(int value)
{
    m_value = value;
    update();
}

void KProcessLineWidget::setColors(const QColor& fill, const QColor& track)
{
    m_fill = fill;
    m_track = track;
    update();
}

void KProcessLineWidget::paintEvent(QPaintEvent*)
{
    // A value above 100 paints nothing, not even the track.
    if (m_value > 100)
        return;
    const qreal radius = KLiteStyle::dpiScaled(4);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_track);
    painter.drawRoundedRect(rect(), radius, radius);
    if (m_value > 0) {
        painter.setBrush(m_fill);
        // Integer arithmetic, rounded down: at a width of 372 and a value of 49 the fill is 18228
        // / 100 = 182 pixels wide.
        painter.drawRoundedRect(QRect(0, 0, width() * m_value / 100, height()), radius, radius);
    }
}

KConflictProcessDlg::KConflictProcessDlg(QWidget* parent, bool isLocalStore, const QString& fileType)
    : KLiteUiDelayInit(parent)
    , m_operation(new NarvboxCloudFileOperation(this))
    , m_isLocalStore(isLocalStore)
    , m_fileType(fileType)
{
}

// Gives each step of the plan an equal share of the bar, as its first and last value. With three
// steps the width is 100 / 3 = 33, so the bands are 0 to 32, 33 to 65 and 66 to 98; runNextStep
// sets the 100 itself at the end. An empty plan, or a step that isn't in it, gets the whole bar.
std::pair<int, int> KConflictProcessDlg::progressBand(const QList<int>& plan, int step)
{
    const int n = plan.size();
    const int i = plan.indexOf(step);
    if (n == 0 || i < 0)
        return {0, 100};
    const int width = 100 / n;
    return {width * i, width * (i + 1) - 1};
}

QString KConflictProcessDlg::downloadedPath(const QString& cacheRoot, const QString& taskId, const QString& name)
{
    if (cacheRoot.isEmpty() || !isSafeName(taskId) || !isSafeName(name))
        return {};
    // Both values go into one arg() call, so a "%1" or "%2" inside the task id or the name is left
    // alone. Root "/c", task "t1" and name "a.docx" give "/c/cachedata/t1/a.docx".
    return QDir(cacheRoot).filePath(QStringLiteral("cachedata/%1/%2").arg(taskId, name));
}

int KConflictProcessDlg::progressValue() const
{
    // -1 tells a bar that isn't built yet from one that stands at 0.
    return m_line ? m_line->value() : -1;
}

QString KConflictProcessDlg::tipText() const
{
    return m_tip ? m_tip->text() : QString();
}

void KConflictProcessDlg::delayInit()
{
    // The slots are connected before startPlan at the end of this method, so that no answer to the
    // first step is missed.
    NarvboxCloudFileOperation* operation = m_operation;
    connect(operation, &NarvboxCloudFileOperation::downloadFileFromCloudProgress, this,
            &KConflictProcessDlg::onDownloadFileFromCloudProgress);
    connect(operation, &NarvboxCloudFileOperation::uploadFileFromCloudProgress, this,
            &KConflictProcessDlg::onUploadFileFromCloudProgress);
    connect(operation, &NarvboxCloudFileOperation::asynMoveFileResult, this,
            &KConflictProcessDlg::onAsynMoveFileResult);
    connect(operation, &NarvboxCloudFileOperation::updateCloudItemByCacheTaskResult, this,
            &KConflictProcessDlg::onUpdateCloudItemByCacheTaskResult);
    connect(operation, &NarvboxCloudFileOperation::getCloudItemCacheInfoResult, this,
            &KConflictProcessDlg::onGetCloudItemCacheInfoResult);
    connect(operation, &NarvboxCloudFileOperation::deployFileCacheResult, this,
            &KConflictProcessDlg::onDeployFileCacheResult);

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(scaled(420), scaled(180));

    // The window's title says whether it works or waits for the person, as its page does.
    setWindowTitle(tr("Updating the document ..."));
    m_title = new QLabel(tr("Updating the document ..."), this);
    m_title->setFont(pixelFont(20));
    setTextColour(m_title, QColor(54, 66, 90));

    m_errorRow = new QWidget(this);
    auto* errorLine = new QHBoxLayout(m_errorRow);
    errorLine->setContentsMargins(0, 0, 0, 0);
    errorLine->setSpacing(scaled(8));
    auto* errorIcon = new QLabel(m_errorRow);
    errorIcon->setFixedSize(scaled(24), scaled(24));
    errorIcon->setPixmap(NarvBoxResourceLoader::loadIcon("tips_icon_error").pixmap(errorIcon->size()));
    auto* errorText = new QLabel(tr("Update failed ..."), m_errorRow);
    errorText->setFont(pixelFont(20));
    setTextColour(errorText, QColor(232, 79, 69));
    errorLine->addWidget(errorIcon);
    errorLine->addWidget(errorText);

    auto* close = new NarvBoxFlatButton(this);
    close->setToolTip(tr("Close"));
    close->setSpacing(0);
    close->setIconSize({scaled(16), scaled(16)});
    close->setFixedSize(scaled(16), scaled(16));
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(NarvBoxResourceLoader::loadIcon("close_normal;close_active;close_select"));
    connect(close, &NarvBoxFlatButton::clicked, this, &KConflictProcessDlg::onCloseBtnClicked);

    m_tip = new QLabel(this);
    m_tip->setTextFormat(Qt::PlainText);
    m_tip->setWordWrap(true);
    m_tip->setFont(pixelFont(14));
    setTextColour(m_tip, QColor(79, 93, 121));

    m_line = new KProcessLineWidget(this);
    m_line->setFixedSize(scaled(372), scaled(8));
    m_line->setColors(themeColour("progress", QColor(65, 127, 249)), QColor(54, 66, 90, 26));
    m_line->setValue(0);

    auto* cancelUpdate = new NarvBoxFlatButton(this);
    cancelUpdate->setFont(pixelFont(14));
    cancelUpdate->setText(tr("Cancel update"));
    cancelUpdate->setBackgroundColors(QColor("#FFFFFF"));
    const auto linkText = stateColours("cancelUpdate-text", {QColor("#999999"), QColor("#7CABF2"), QColor("#3966BF")});
    cancelUpdate->setTextColors(linkText[0], linkText[1], linkText[2]);
    cancelUpdate->setBorderStyle(NarvBoxFlatButton::NoBorder);
    cancelUpdate->setCursor(Qt::PointingHandCursor);
    connect(cancelUpdate, &NarvBoxFlatButton::clicked, this, &KConflictProcessDlg::onCancelUpdateBtnClicked);

    m_progressArea = new QWidget(this);
    auto* progress = new QVBoxLayout(m_progressArea);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(0);
    progress->addWidget(m_line);
    progress->addSpacing(scaled(14));
    // In the international interface the button has only a minimum width, so that a longer
    // translation can widen it, and the stretch keeps it at the left. Otherwise the width is
    // fixed.
    if (qzr::i18n::internationalUi()) {
        cancelUpdate->setMinimumWidth(scaled(64));
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(cancelUpdate);
        row->addStretch();
        progress->addLayout(row);
    } else {
        cancelUpdate->setFixedWidth(scaled(64));
        progress->addWidget(cancelUpdate);
    }

    auto* retry = actionButton(this, tr("RetryUpdate"));
    const auto retryBackground = stateColours(
        "retryBtn-background", {QColor("#417ff9"), QColor("#608dfa"), QColor("#1f72f1"), QColor("#e5e5e5")});
    const auto retryText =
        stateColours("retryBtn-text", {QColor("#ffffff"), QColor("#ffffff"), QColor("#ffffff"), QColor("#b2b2b2")});
    retry->setBackgroundColors(retryBackground[0], retryBackground[1], retryBackground[2], retryBackground[3]);
    retry->setBorderColors(retryBackground[0], retryBackground[1], retryBackground[2], retryBackground[3]);
    retry->setTextColors(retryText[0], retryText[1], retryText[2], retryText[3]);
    retry->setBorderStyle(NarvBoxFlatButton::NoBorder);
    connect(retry, &NarvBoxFlatButton::clicked, this, &KConflictProcessDlg::onRetryUpdateClicked);
    m_retry = retry;
    auto* cancel = actionButton(this, tr("Cancel"));
    cancel->setBackgroundColors(QColor("#ffffff"), QColor("#f2f2f2"), QColor("#f2f2f2"), QColor("#ffffff"));
    cancel->setTextColors(QColor("#666666"), QColor("#666666"), QColor("#666666"), QColor("#b2b2b2"));
    cancel->setBorderColors(QColor("#CCCCCC"), QColor("#b2b2b2"), QColor("#999999"), QColor("#e5e5e5"));
    cancel->setBorderStyle(NarvBoxFlatButton::RoundedFrame);
    connect(cancel, &NarvBoxFlatButton::clicked, this, &KConflictProcessDlg::onCancelBtnClicked);
    m_buttonArea = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttonArea);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(scaled(12));
    buttons->addStretch();
    buttons->addWidget(retry);
    buttons->addWidget(cancel);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    header->addWidget(m_title);
    header->addWidget(m_errorRow);
    header->addStretch();
    header->addWidget(close);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(scaled(24), scaled(18), scaled(24), scaled(24));
    column->setSpacing(0);
    column->addLayout(header);
    column->addSpacing(scaled(17));
    column->addWidget(m_tip);
    column->addSpacing(scaled(14));
    column->addWidget(m_progressArea);
    column->addStretch();
    column->addWidget(m_buttonArea);

    // Both calls need the widgets above: runNextStep writes to the title, the tip and the bar
    // without checking them. The view is set first, as it also puts the bar at 0.
    showErrorView(false);
    startPlan();
}

void KConflictProcessDlg::startPlan()
{
    // Works on a copy, because progressBand and a later retry still need the plan whole.
    m_pending = plan;
    if (m_line)
        m_line->setValue(0);
    runNextStep();
}

void KConflictProcessDlg::runNextStep()
{
    // A result may still arrive while the dialog waits for a cancellation, and must not start
    // another step then.
    if (m_closing)
        return;
    if (!m_operation)
        return showErrorView(true);
    if (m_pending.isEmpty()) {
        m_currentStep = Step_Done;
        // The last band ends below 100, at 98 for three steps, so the bar is filled here.
        m_line->setValue(100);
        QTimer::singleShot(kAcceptDelayMs, this, &KConflictProcessDlg::onAcceptClose);
        return;
    }
    m_currentStep = m_pending.takeFirst();
    const QString tip = tr("After the update is completed then show the newest content");
    switch (m_currentStep) {
    case Step_Download:
        setHeading(downloadParam.isBackup ? tr("Downloading backup file ...") : tr("Updating the document ..."));
        m_tip->setText(tip);
        postShowEvent();
        // The flag is cleared before the news is replayed, or the slot would store it once more
        // instead of acting on it. If the download was begun during the backup but has sent
        // nothing yet, its coming signals now reach this step directly.
        if (!std::exchange(m_downloadAhead, false))
            return startDownload();
        if (const auto news = std::exchange(m_aheadNews, std::nullopt))
            onDownloadFileFromCloudProgress(news->first, news->second);
        return;
    case Step_Backup: {
        // A local backup copies the local file; the other kind copies what Step_Download left in
        // m_downloadedFilePath, so in that plan the download has to come before the backup. An
        // empty path ends the try.
        const QString source = backupMode == Backup_Local ? backupSourcePath : m_downloadedFilePath;
        if (backupMode == Backup_None || source.isEmpty())
            return showErrorView(true);
        // A backup that an earlier try made stays the backup while it holds what the source holds now.
        QString target = backupTargetPath;
        // After a successful backup backupTargetPath names an existing file, so a retry asks for a
        // fresh name here. The earlier backup is handed over too, as m_madeBackup, which is why an
        // unusable target is an error only when there is no earlier one.
        if (target.isEmpty() || os::nameExists(target))
            target = makeConflictBackupFilePath(QFileInfo(source), {});
        if (m_madeBackup.isEmpty() && (target.isEmpty() || os::nameExists(target)))
            return showErrorView(true, tr("Conflict backup local version error"));
        // Begun before the backup, so that both run at once and the flag is already set when the
        // backup's result moves the plan on to Step_Download.
        downloadAhead();
        m_operation->asynMoveFile(source, target, m_madeBackup);
        return;
    }
    case Step_Upload:
        setHeading(tr("Uploading the document ..."));
        m_tip->setText(tip);
        postShowEvent();
        m_operation->uploadFileToCloud(uploadParam);
        return;
    case Step_RefreshCache:
        m_operation->updateCloudItemByCacheTask(refreshParam);
        return;
    case Step_CacheInfo:
        m_operation->getCloudItemCacheInfo(cacheInfoKey);
        return;
    case Step_Deploy: {
        // The backup's name is a new one when the deployment asks for it.
        if (!deployBackupPath.isEmpty() && os::nameExists(deployBackupPath))
            deployBackupPath = makeConflictBackupFilePath(QFileInfo(deployPath), {});
        // m_cacheTaskId comes from the download's signals, so a plan has to download before it
        // deploys.
        m_operation->deployFileCache(m_cacheTaskId, deployPath, deployBackupPath);
        return;
    }
    default:
        showErrorView(true);
    }
}

void KConflictProcessDlg::startDownload()
{
    if (downloadParam.noCache)
        m_operation->downloadFileNoCache(downloadParam);
    else
        m_operation->downloadFileFromCloud(downloadParam);
}

// Nothing of the download touches the local file, which only the deployment at the end replaces, once the backup is
// whole and on the disk. One begun by an earlier try is the one, unless it failed before its own step, as on a disk
// too full for it and the backup both.
void KConflictProcessDlg::downloadAhead()
{
    // Judges a download left over from an earlier try by its last news. One that is still running
    // or complete is kept: if the backup failed while the download stood at 40, the retry goes on
    // with it. After a failed or aborted one the cache task is deleted and the flag drops, so a
    // new download starts below; a request that was not ok drops the flag without a deletion.
    if (m_downloadAhead && m_aheadNews) {
        const auto& [ok, item] = *m_aheadNews;
        const bool stopped =
            item.fileState == FileState::DownloadFailed || item.fileState == FileState::DownloadAborted;
        if (ok && stopped && m_operation)
            m_operation->deleteFileCacheTask(m_cacheTaskId);
        m_downloadAhead = ok && !stopped;
    }
    // Only a download that comes directly after the current step is brought forward, and only one
    // at a time.
    if (m_downloadAhead || m_pending.value(0) != Step_Download)
        return;
    // The flag is set and the old news dropped before the start, so that the first signal is
    // stored as news of this download and nothing stale is replayed.
    m_downloadAhead = true;
    m_aheadNews.reset();
    startDownload();
}

void KConflictProcessDlg::finishStep()
{
    // Has to come first, since runNextStep changes m_currentStep.
    setBandProgress(m_currentStep, 100);
    runNextStep();
}

void KConflictProcessDlg::setBandProgress(int step, int progress)
{
    if (!m_line)
        return;
    const auto [start, end] = progressBand(plan, step);
    // Maps the step's own 0 to 100 onto its band. For the second of three steps at 50 this is 33 +
    // 32 * 50 / 100 = 49. A progress outside 0 to 100 is clamped, so the bar can't run into a
    // neighbouring band.
    m_line->setValue(qBound(0, start + (end - start) * qBound(0, progress, 100) / 100, 100));
}

void KConflictProcessDlg::onDownloadFileFromCloudProgress(bool ok, const CloudItem& item)
{
    // While the download runs ahead of its step, only its latest news is kept, for runNextStep to
    // replay and downloadAhead to judge. The task id is taken at once, as downloadAhead may need
    // it to delete the task.
    if (m_downloadAhead && !m_closing) {
        if (ok)
            m_cacheTaskId = QString::fromStdString(item.taskId);
        m_aheadNews = {ok, item};
        return;
    }
    if (!isCurrent(Step_Download))
        return;
    if (!ok)
        return showErrorView(true);
    // Taken before the state is looked at, because the failure branch deletes the task by this id
    // and the deployment uses it later.
    m_cacheTaskId = QString::fromStdString(item.taskId);
    switch (item.fileState) {
    case FileState::Downloading:
        return setBandProgress(Step_Download, item.progress);
    case FileState::Downloaded: {
        const QString cacheRoot = narvbox::loginInfo().loggedIn ? narvbox::loginInfo().cloudFileRoot : QString();
        const QString name = QString::fromStdString(item.name);
        m_downloadedFilePath = downloadedPath(cacheRoot, m_cacheTaskId, name);
        // If the file isn't under the signed-in person's cache root, the folder named by the item
        // is tried. The first path is empty when nobody is signed in or a name was refused, and an
        // empty path is no file, so that case ends here too. The fallback itself isn't checked for
        // existence.
        if (!QFileInfo(m_downloadedFilePath).isFile())
            m_downloadedFilePath =
                isSafeName(name) ? QDir(QString::fromStdString(item.cache)).filePath(name) : QString();
        return finishStep();
    }
    case FileState::DownloadFailed:
    case FileState::DownloadAborted:
        if (m_operation)
            m_operation->deleteFileCacheTask(m_cacheTaskId);
        return showErrorView(true);
    default:
        return;
    }
}

void KConflictProcessDlg::onAsynMoveFileResult(bool ok, const QString&, const QString& target, int,
                                               const QString& errorString)
{
    if (!isCurrent(Step_Backup))
        return;
    if (ok) {
        // Both are kept for a retry: the target so that its name isn't taken again, and the backup
        // made so that it can be used again.
        backupTargetPath = m_madeBackup = target;
        return finishStep();
    }
    QString message = tr("File update failed, please retry !");
    if (backupMode == Backup_Local)
        message = tr("Conflict backup local version error");
    else if (backupMode == Backup_Downloaded)
        message = tr("Conflict backup cloud version error");
    // The system's reason goes in front. "Disk full." becomes "Disk full,Conflict backup local
    // version error", and showErrorView then adds the request to retry.
    if (!errorString.isEmpty())
        message = QStringLiteral("%1,%2").arg(cleaned(errorString), message);
    showErrorView(true, message);
}

void KConflictProcessDlg::onUploadFileFromCloudProgress(bool ok, const CloudItem& item)
{
    if (!isCurrent(Step_Upload))
        return;
    if (!ok)
        return showErrorView(true);
    switch (item.fileState) {
    case FileState::Uploading:
        return setBandProgress(Step_Upload, item.progress);
    case FileState::Uploaded:
        return finishStep();
    case FileState::UploadFailed:
    case FileState::UploadAborted:
    case FileState::UploadRejected:
        // An empty description is fine: showErrorView then shows its general text.
        return showErrorView(true, QString::fromStdString(item.tipDescribe));
    default:
        return;
    }
}

// A version that could not take the local file's place left the local file as it was. Its download goes, so that a
// retry fetches the version anew and nothing waits behind.
void KConflictProcessDlg::onDeployFileCacheResult(bool ok, const QString& reason, const QString& backup)
{
    if (!isCurrent(Step_Deploy))
        return;
    if (ok) {
        // Kept so that the backup step of a retry can hand it to asynMoveFile as the earlier
        // backup.
        if (!backup.isEmpty())
            m_madeBackup = backup;
        return finishStep();
    }
    if (m_operation)
        m_operation->deleteFileCacheTask(m_cacheTaskId);
    showErrorView(true, reason.isEmpty() ? tr("The cloud version could not replace the local file") : reason);
}

void KConflictProcessDlg::onUpdateCloudItemByCacheTaskResult(bool ok)
{
    if (!isCurrent(Step_RefreshCache))
        return;
    if (ok)
        finishStep();
    else
        showErrorView(true, tr("Failed to refresh cache file"));
}

void KConflictProcessDlg::onGetCloudItemCacheInfoResult(bool ok, const CloudItem& item)
{
    if (!isCurrent(Step_CacheInfo))
        return;
    // A new task id replaces the one for the upload, but a failed lookup isn't an error by itself:
    // an id already in uploadParam, set beforehand or by an earlier try, is enough to go on.
    if (ok && !item.taskId.empty())
        uploadParam.taskId = QString::fromStdString(item.taskId);
    if (uploadParam.taskId.isEmpty())
        return showErrorView(true, tr("Failed to get file info"));
    finishStep();
}

void KConflictProcessDlg::setHeading(const QString& text)
{
    m_title->setText(text);
    setWindowTitle(text);
}

// Switches between the progress page and the error page. An error also ends the try by setting
// Step_Error, the only state in which onRetryUpdateClicked acts.
void KConflictProcessDlg::showErrorView(bool error, const QString& message)
{
    if (error) {
        static const QMap<int, QString> types{
            {Step_Download, "download"}, {Step_Backup, "backup"}, {Step_Upload, "upload"}, {Step_Deploy, "update"}};
        // The failed step is read before Step_Error overwrites it. A step without an entry, such
        // as Step_CacheInfo, leaves the earlier type in place. The event is posted after the
        // change, so its type is "error".
        m_failureType = types.value(m_currentStep, m_failureType);
        m_currentStep = Step_Error;
        postShowEvent();
    }
    if (m_title && m_errorRow && m_progressArea && m_buttonArea && m_tip) {
        m_title->setVisible(!error);
        m_progressArea->setVisible(!error);
        m_errorRow->setVisible(error);
        m_buttonArea->setVisible(error);
    }
    setWindowTitle(error ? tr("Update failed ...") : m_title ? m_title->text() : QString());
    // With the focus here, a key that keyPressEvent passes to pressFocusedButton applies to the
    // retry.
    if (error && m_retry)
        m_retry->setFocus();
    if (!m_tip)
        return;
    if (!error) {
        m_line->setValue(0);
        m_tip->setText(tr("After the update is completed then show the newest content"));
    } else if (!message.isEmpty()) {
        m_tip->setText(tr("%1, please retry update !").arg(cleaned(message)));
    } else {
        m_tip->setText(tr("File update failed, please retry !"));
    }
}

void KConflictProcessDlg::onRetryUpdateClicked()
{
    // startPlan moves m_currentStep off Step_Error, so a second click on the button does not start
    // the plan twice.
    if (m_closing || m_currentStep != Step_Error)
        return;
    // Posted while the step is still Step_Error, so that the event's type is "error".
    postClickEvent("retry");
    showErrorView(false);
    startPlan();
}

void KConflictProcessDlg::onCancelBtnClicked()
{
    postClickEvent("cancel");
    if (m_currentStep == Step_Error)
        m_reportFailure = true;
    m_closing = true;
    // In the error state only a download begun ahead can still need cancelling. If that doesn't
    // work at once, retryCancelDownloadTask rejects later.
    if (cancelDownload())
        reject();
}

void KConflictProcessDlg::onCancelUpdateBtnClicked()
{
    if (m_currentStep == Step_Error)
        m_reportFailure = true;
    postClickEvent("cancelupdate");
    cancelAndClose();
}

void KConflictProcessDlg::onCloseBtnClicked()
{
    if (m_currentStep == Step_Error)
        m_reportFailure = true;
    postClickEvent("x");
    cancelAndClose();
}

void KConflictProcessDlg::cancelAndClose()
{
    // A second click while a cancellation is pending does nothing.
    if (std::exchange(m_closing, true))
        return;
    if (!cancelDownload())
        return;
    // The upload's own id may be still to come: the dialog, with the operation, stays until it is cancelled under it.
    if (m_operation && m_currentStep == Step_Upload && !m_operation->cancelUpload()) {
        connect(m_operation, &NarvboxCloudFileOperation::uploadCancelled, this, &QDialog::reject);
        return;
    }
    reject();
}

// True means that the caller may close now, because no download is active or its cancellation
// succeeded. False means that a timer is set and retryCancelDownloadTask will reject the dialog,
// so the caller must not.
bool KConflictProcessDlg::cancelDownload()
{
    if (!m_operation || (m_currentStep != Step_Download && !m_downloadAhead) || m_operation->cancelDownloadTask())
        return true;
    m_cancelRetriesLeft = kCancelRetries;
    QTimer::singleShot(kCancelRetryMs, this, &KConflictProcessDlg::retryCancelDownloadTask);
    return false;
}

void KConflictProcessDlg::retryCancelDownloadTask()
{
    // The count is lowered before the attempt, so when it reaches 0 the dialog closes without
    // asking again, and a download that can't be cancelled does not hold it open for ever.
    if (m_operation && --m_cancelRetriesLeft > 0 && !m_operation->cancelDownloadTask()) {
        QTimer::singleShot(kCancelRetryMs, this, &KConflictProcessDlg::retryCancelDownloadTask);
        return;
    }
    reject();
}

void KConflictProcessDlg::onAcceptClose()
{
    // The person may have begun to close the dialog during the delay; the result then must not
    // become an accept.
    if (!m_closing)
        accept();
}

void KConflictProcessDlg::keyPressEvent(QKeyEvent* event)
{
    if (zoreroz::pressFocusedButton(this, event))
        return;
    // Escape is handled here because QDialog's own handling would reject at once, without
    // cancelling the transfer or posting the click.
    if (event->key() != Qt::Key_Escape)
        return KLiteUiDelayInit::keyPressEvent(event);
    if (m_currentStep == Step_Error)
        onCancelBtnClicked();
    else
        onCloseBtnClicked();
}

void KConflictProcessDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor("#abadb1"));
    painter.setBrush(QColor("#ffffff"));
    // The window has no frame of its own, so its border is drawn here. The rectangle is one pixel
    // smaller because the outline would otherwise fall outside at the right and the bottom.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void KConflictProcessDlg::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    // The pointer's distance from the window's corner, which every move keeps: pressed at (150,
    // 120) on a window at (100, 100) it is (50, 20), and a pointer at (160, 130) puts the window
    // at (110, 110).
    m_dragOffset = event->globalPos() - pos();
    KLiteUiDelayInit::mousePressEvent(event);
}

void KConflictProcessDlg::mouseMoveEvent(QMouseEvent* event)
{
    const QScreen* screen = QGuiApplication::screenAt(event->globalPos());
    // The window stops following while the pointer is outside a screen's available area, as over a
    // taskbar, so it can't be dropped with the grabbed point there.
    if (m_dragOffset && screen && screen->availableGeometry().contains(event->globalPos()))
        move(event->globalPos() - *m_dragOffset);
    KLiteUiDelayInit::mouseMoveEvent(event);
}

void KConflictProcessDlg::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragOffset.reset();
    KLiteUiDelayInit::mouseReleaseEvent(event);
}

// Steps other than the upload and the error, the backup and the deployment among them, are
// reported as "download".
QString KConflictProcessDlg::eventType() const
{
    switch (m_currentStep) {
    case Step_Upload:
        return "upload";
    case Step_Error:
        return "error";
    default:
        return "download";
    }
}

void KConflictProcessDlg::postShowEvent()
{
    narvbox::postUsageEvent(
        "zyk_cooperationarea_sync_conflict_modalityshow",
        {{"type", eventType()}, {"filestore", m_isLocalStore ? "local" : "cloud"}, {"filetype", m_fileType}});
}

void KConflictProcessDlg::postClickEvent(const QString& click)
{
    narvbox::postUsageEvent("zyk_cooperationarea_sync_conflict_modalityclick",
                            {{"type", eventType()},
                             {"clicktype", click},
                             {"filestore", m_isLocalStore ? "local" : "cloud"},
                             {"filetype", m_fileType}});
}
