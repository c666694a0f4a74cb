/*
 * Lists the desktop's files and lets the user open, reveal, share or trash them. A scan is a
 * two-step relay: a task finds the files, a background step prepares paths and sorted rows, and
 * installScan hands them to the shared NarvBoxFileDetection tree on the widget's thread. The
 * prepared rows then wait until showKnownFiles uses them or, if the tree has changed, has the list
 * refreshed instead. m_scanNumber tells the newest scan from older ones still under way. The view
 * shows a sort proxy, so indexes taken from it here are mapped to the file model first.
 */
#include "features/radar/desktop_sync_file_widget.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/debug_output.h"
#include "core/helpers/open_local.h"
#include "core/helpers/recycle_bin.h"
#include "core/helpers/windows.h"
#include "core/request.h"
#include "core/usage_event.h"
#include "features/radar/file_detection.h"
#include "features/radar/radar_file_list.h"
#include "features/radar/refresh_model.h"
#include "platform/runtime/background.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "routers/radar_router.h"
#include "uikit/dialogs/common_msgbox.h"
#include "uikit/menus/file_common_menu.h"
#include "uikit/menus/rec_app.h"

#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStackedLayout>
#include <QTimer>

namespace {

// The source type of this widget's rows. The router's sort and setting signals and the view's icon
// requests carry a type, and their handlers ignore any other.
constexpr int kDesktop = 4;
// Which rows are visible is worked out when the timer fires, not when it is started, so the icons
// asked for are those on view after this delay.
constexpr int kIconDelayMs = 200;
constexpr int kBoxFontPixels = 14;
constexpr int kNameWidth = 248;

// The delete box is measured with this font, and its rich text names the same pixel size. The two
// must stay equal, or names would be cut at the wrong width.
QFont boxFont()
{
    QFont font;
    font.setPixelSize(px(kBoxFontPixels));
    return font;
}

} // namespace

DesktopSyncFileWidget::DesktopSyncFileWidget(QWidget* parent)
    : QWidget(parent)
    , m_model(std::make_unique<RadarFileListViewModel>())
{
    // A queued connection can carry this list only when its type is registered with the
    // meta-object system under the name that the signal uses.
    qRegisterMetaType<QList<DetectionFileInfo>>("QList<DetectionFileInfo>");
    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    connect(router, &NarvBoxRadarRouter::sigSortRadarFileListView, this,
            &DesktopSyncFileWidget::onSortRadarFileListView);
    // Queued, so the handler runs from the event loop after the emitting code has returned, even
    // when both are on the same thread.
    connect(router, &NarvBoxRadarRouter::sigRequestRadarBlackListMessage, this,
            &DesktopSyncFileWidget::onRequestRadarBlackListMessage, Qt::QueuedConnection);
    connect(router, &NarvBoxRadarRouter::sigRadarSettingChange, this, &DesktopSyncFileWidget::onRadarSettingChange);
    initUi();
}

// Members are destroyed before QWidget deletes its children, so a view left to QWidget would
// outlive m_model.
DesktopSyncFileWidget::~DesktopSyncFileWidget()
{
    // The view goes with the widget, before the model that it shows.
    delete m_view;
}

void DesktopSyncFileWidget::initUi()
{
    // The view must exist before the stack takes it below.
    initListView();
    m_menu = new NarvBoxFileRadarMenu(this);
    m_menu->init();
    m_menu->setFixedWidth(m_menu->maxActionWidth());
    connect(m_menu, &NarvBoxFileCommonMenu::openFile, this, &DesktopSyncFileWidget::onMenuOpenFileAction);
    connect(m_menu, &NarvBoxFileCommonMenu::openFilePath, this, &DesktopSyncFileWidget::onMenuOpenFilePathAction);
    connect(m_menu, &NarvBoxFileCommonMenu::deleteFile, this, &DesktopSyncFileWidget::onMenuDeleteFileAction);
    connect(m_menu, &NarvBoxFileCommonMenu::shareFile, this, &DesktopSyncFileWidget::onShareFileAction);

    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_view);
    // This first scan runs with an empty black list. The first black list message starts another
    // one with the router's list, and the higher scan number makes this one's result count for
    // nothing if it is still under way.
    if (NarvBoxRadarRouter::instance()->isNewDesktopRadarSwitchOn())
        startGetDirFilesTask(kDesktop, {});
}

void DesktopSyncFileWidget::initListView()
{
    m_view = new RadarFileListview(this);
    m_view->setSpacing(2);
    m_view->setSourceType(kDesktop);
    connect(m_view, &RadarFileListview::itemDoubleClicked, this, &DesktopSyncFileWidget::onFileItemDoubleClicked);
    connect(m_view, &QWidget::customContextMenuRequested, this, &DesktopSyncFileWidget::onCustomContextMenuRequested);
    // The row's "more" button shares the context menu's slot, which also accepts a null point.
    connect(m_view, &RadarFileListview::showMoreMenu, this, &DesktopSyncFileWidget::onCustomContextMenuRequested);
    connect(m_view, &RadarFileListview::shareFile, this, &DesktopSyncFileWidget::onShareFile);
    connect(m_view, &RadarFileListview::getIndexIcon, this, &DesktopSyncFileWidget::onGetIndexIcon);
    m_view->setDelegate(new RadarFileListviewDelegate(m_view));
    // The view gets a plain pointer; m_model keeps the ownership.
    m_view->setFileModel(m_model.get());
    m_view->setMouseTracking(true);
    m_view->installEventFilter(this);
}

bool DesktopSyncFileWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // The current index belongs to the sort proxy, while the delete action reads and removes
        // rows of the file model.
        const QModelIndex current = m_view->sortModel()->mapToSource(m_view->currentIndex());
        if (current.isValid()) {
            onMenuDeleteFileAction(current);
            // The key press stops here. With no current row it goes on to the view as usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

qulonglong DesktopSyncFileWidget::totalSize() const
{
    return m_model->totalSize();
}

void DesktopSyncFileWidget::registerModel()
{
    // The registration is guarded: it ends with the model, and a newer widget's scan takes it over.
    RefreshModel::setFileModel(kDesktop, m_model.get());
}

void DesktopSyncFileWidget::startGetDirFilesTask(int type, const KRadarScanTask::BlackList& blackList)
{
    // Numbers are compared twice, after the search and after the preparation, because a new scan
    // may start during either. If scan 2 starts while scan 1 is searching, m_scanNumber is 2, so
    // the result numbered 1 is dropped and only the second is installed.
    const int number = ++m_scanNumber;
    KGetDesktopFileListTask(type, blackList).start(this, [this, number](int found, QList<DetectionFileInfo> files) {
        // An older scan may end after a newer one: what it found is out of date, and let go of off this thread.
        if (number != m_scanNumber) {
            qzr::releaseInBackground(std::move(files));
            return;
        }
        // The paths and the rows are made off this thread too: a desktop may hold fifty thousand files.
        qzr::runInBackground(
            this,
            [found, files = std::move(files)] {
                // The braces fill ScannedFiles in its order of declaration: type, files, paths,
                // rows. Reordering the struct's fields means changing this line and the one in
                // onSigGetDirFiles.
                ScannedFiles scan{found, files, {}, RefreshModel::recordsOf(found, files)};
                scan.paths.reserve(files.size());
                for (const DetectionFileInfo& file : files)
                    scan.paths.insert(file.filePath);
                RefreshModel::sortNewestFirst(scan.rows);
                return scan;
            },
            [this, number](ScannedFiles scan) {
                // The second check covers a scan that was started while the rows were being
                // prepared.
                if (number == m_scanNumber)
                    installScan(std::move(scan));
                else
                    qzr::releaseInBackground(std::move(scan));
            });
    });
}

void DesktopSyncFileWidget::startDesktopScan()
{
    // Registration comes before the clearing and the scan, so that this widget's model is already
    // the desktop's one when the first results arrive.
    registerModel();
    const KRadarScanTask::BlackList blackList = NarvBoxRadarRouter::instance()->radarBlackList();
    NarvBoxFileDetection::instance()->clearNode(kDesktop);
    startGetDirFilesTask(kDesktop, blackList);
}

void DesktopSyncFileWidget::onRequestRadarBlackListMessage()
{
    if (m_blackListRequested)
        return;
    // Set before the switch is looked at, so the first message is the only one that counts, even
    // if the switch is off when it comes.
    m_blackListRequested = true;
    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    if (router->isNewDesktopRadarSwitchOn())
        startGetDirFilesTask(kDesktop, router->radarBlackList());
}

// Turning the desktop on empties its node and scans again with the current black list. Turning it
// off resets the router's flag, has the router show the list and empties the node, with no new
// scan.
void DesktopSyncFileWidget::onRadarSettingChange(int type, bool on)
{
    if (type != kDesktop)
        return;
    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    if (on) {
        const KRadarScanTask::BlackList blackList = router->radarBlackList();
        NarvBoxFileDetection::instance()->clearNode(kDesktop);
        startGetDirFilesTask(kDesktop, blackList);
        return;
    }
    router->initShowFileListFlag(kDesktop);
    router->showDesktopFileList();
    NarvBoxFileDetection::instance()->clearNode(kDesktop);
}

void DesktopSyncFileWidget::onSigGetDirFiles(int type, const QList<DetectionFileInfo>& files)
{
    // Neither paths nor rows come with these files. The empty path set sends installScan down its
    // plain branch, no rows are kept, and showKnownFiles will refresh the list from the known
    // files.
    installScan({type, files, {}, {}});
}

void DesktopSyncFileWidget::installScan(ScannedFiles scan)
{
    NarvBoxFileDetection* detection = NarvBoxFileDetection::instance();
    // Stays false when no paths came, which is also the case for a scan that found nothing. Rows
    // are kept only if addNodes reports true, since otherwise they may not match what the tree
    // holds.
    bool whole = false;
    if (scan.paths.isEmpty())
        detection->addNodes(scan.type, scan.files);
    else
        whole = detection->addNodes(scan.type, std::move(scan.files), std::move(scan.paths));
    qzr::releaseInBackground(std::move(m_scannedRows));
    // The rows stand for the known files while nothing else changes them.
    m_scannedRows = whole ? std::move(scan.rows) : RefreshModel::RadarRows();
    // What neither the tree nor the rows took is let go of off this thread.
    qzr::releaseInBackground(std::move(scan));
    // Read after addNodes, whose own changes must not make the fresh rows look out of date. The
    // rows and this count must both be in place before the router and the signal tell others, as a
    // listener may call showKnownFiles at once.
    m_scannedAt = detection->changeCount();
    ++m_installedScans;
    NarvBoxRadarRouter::instance()->desktopFileListInited();
    emit sigGetDesktopInfoFinished();
    QTimer::singleShot(kIconDelayMs, this, &DesktopSyncFileWidget::onDelayGetFileIcon);
}

void DesktopSyncFileWidget::showKnownFiles()
{
    // The exchange leaves m_scannedRows empty, so prepared rows serve one call. A second call
    // finds none and refreshes from the known files.
    RefreshModel::RadarRows rows = std::exchange(m_scannedRows, {});
    // If the count was 7 at the install and reads 8 now, something has altered the known files and
    // the rows no longer stand for them. Empty rows go the slower way too.
    if (!rows.files.empty() && m_scannedAt == NarvBoxFileDetection::instance()->changeCount()) {
        RefreshModel::installRadarFileList(kDesktop, std::move(rows), false);
        return;
    }
    // The known files changed since: the rows are let go of off this thread.
    qzr::releaseInBackground(std::move(rows));
    RefreshModel::refreshRadarFileList(kDesktop, false);
}

void DesktopSyncFileWidget::onSortRadarFileListView(int type)
{
    if (type != kDesktop)
        return;
    m_view->sortByTime();
    QTimer::singleShot(kIconDelayMs, this, &DesktopSyncFileWidget::onDelayGetFileIcon);
}

void DesktopSyncFileWidget::onDelayGetFileIcon()
{
    m_view->requestVisibleIcons();
}

void DesktopSyncFileWidget::onGetIndexIcon(int type, const QModelIndexList& indexes)
{
    if (type != kDesktop || indexes.isEmpty())
        return;
    // The model may be gone when the icon names arrive, hence the guarded pointer. The paths are
    // read from the indexes before the task starts, so rows that move or go meanwhile do no harm
    // to it.
    QPointer<RadarFileListViewModel> model = m_model.get();
    KGetExeIconTask(KGetExeIconTask::pathsOf(indexes)).start(this, [model](QHash<QString, QStringList> iconNames) {
        if (model)
            model->onGetIconFinished(std::move(iconNames));
    });
}

void DesktopSyncFileWidget::onFileItemDoubleClicked(int, const QModelIndex& index)
{
    narvbox::NarvBoxHelper::openLocalFile(index.data(RadarFileRole::Path).toString(),
                                          narvbox::NarvBoxHelper::topLevelParentWidget(this));
}

QHash<QString, QString> DesktopSyncFileWidget::fileFields(const QModelIndex& index) const
{
    const QModelIndex shown = m_view->sortModel()->mapFromSource(index);
    // The position is the one the user sees, counted from 1: the top row gives "1", and a file
    // that the sort proxy does not show gives "0".
    return {{"index", QString::number(shown.isValid() ? shown.row() + 1 : 0)},
            {"fileextension", index.data(RadarFileRole::Suffix).toString()},
            {"filesize", index.data(RadarFileRole::SizeText).toString()},
            {"filecreatetime", index.data(RadarFileRole::Date).toString()}};
}

void DesktopSyncFileWidget::onCustomContextMenuRequested(const QPoint& point)
{
    if (narvbox::NarvBoxHelper::isDebugViewLogEnabled())
        narvbox::NarvBoxHelper::debugOutput("radar RadarFileWidget::onCustomContextMenuRequested");
    // A click below the last row yields an invalid index, and no menu opens.
    const QModelIndex index = m_view->sortModel()->mapToSource(m_view->indexAt(point));
    if (!index.isValid())
        return;
    QHash<QString, QString> fields = fileFields(index);
    fields.insert("icon", index.data(RadarFileRole::IsNew).toBool() ? "new" : "null");
    narvbox::postUsageEvent("narvbox_mainbox_radar_desktop_filelistrightclick", fields);

    // A persistent index follows its row when others are inserted or removed while the menu is
    // open, and turns invalid if the row itself goes. The menu's handlers check for that first.
    m_menu->setModelIndex(QPersistentModelIndex(index));
    narvbox::postUsageEvent("narvbox_mainbox_radar_desktop_rightlistshow");
    RecAppFileInfo file;
    file.fileName = index.data(RadarFileRole::Name).toString();
    file.localPath = index.data(RadarFileRole::Path).toString();
    m_menu->insertRecAppActions(m_menu->recAppAnchorAction(), true, file, this, kDesktop);
    // A null point, which is (0, 0), opens the menu at the cursor. Any other point is taken as
    // viewport coordinates and mapped to the screen.
    m_menu->execMenu(point.isNull() ? QCursor::pos() : m_view->viewport()->mapToGlobal(point));
}

void DesktopSyncFileWidget::onMenuOpenFileAction(const QPersistentModelIndex& index)
{
    if (!index.isValid())
        return;
    narvbox::postUsageEvent("narvbox_mainbox_radar_desktop_rightlistopenclick", fileFields(index));
    narvbox::NarvBoxHelper::openLocalFile(index.data(RadarFileRole::Path).toString(),
                                          narvbox::NarvBoxHelper::topLevelParentWidget(this));
}

void DesktopSyncFileWidget::onMenuOpenFilePathAction(const QPersistentModelIndex& index)
{
    if (!index.isValid())
        return;
    narvbox::postUsageEvent("narvbox_mainbox_radar_desktop_rightliopenpathclick", fileFields(index));
    narvbox::NarvBoxHelper::openContainingFolder(index.data(RadarFileRole::Path).toString(),
                                                 narvbox::NarvBoxHelper::topLevelParentWidget(this));
}

void DesktopSyncFileWidget::onShareFileAction(const QPersistentModelIndex& index)
{
    if (!index.isValid())
        return;
    // Counted only for a signed-in user. Without a sign-in, share() opens the login and no share
    // dialog follows from this click.
    if (PyraLiteUi::KDrelUtil::instance()->isLogined())
        narvbox::postUsageEvent("narvbox_mainbox_radar_desktop_rightlistshareclick", fileFields(index));
    share(index);
}

void DesktopSyncFileWidget::onShareFile(const QPersistentModelIndex& index)
{
    if (index.isValid())
        share(index);
}

void DesktopSyncFileWidget::share(const QModelIndex& index)
{
    PyraLiteUi::KDrelUtil* util = PyraLiteUi::KDrelUtil::instance();
    if (!util->isLogined())
        return util->login();
    if (!narvbox::cloudSvr())
        return;
    narv::drel::ShowFileShareDlgArg share;
    share.appName = "narvbox";
    share.filePath = index.data(RadarFileRole::Path).toString().toStdString();
    share.fileName = index.data(RadarFileRole::Name).toString().toStdString();
    share.fileSize = qint64(index.data(RadarFileRole::Size).toULongLong());
    // A time before 1970 is a negative number of seconds and is sent as 0: -3600 becomes 0, while
    // 86400 stays as it is.
    share.lastModifyTime = std::max<qint64>(0, index.data(RadarFileRole::Date).toDateTime().toSecsSinceEpoch());
    share.firstShowSetting = false;
    share.tabId = 0;
    typedRequest("showFileShareDlg", std::move(share)).send();
}

QString DesktopSyncFileWidget::deleteBoxText(const QString& fileName)
{
    const QFontMetrics metrics(boxFont());
    // The name is cut before it is escaped. The other way round, the width would count the
    // escapes, and the cut could fall inside one such as &amp; and break the markup.
    const QString shown = metrics.horizontalAdvance(fileName) > px(kNameWidth)
                              ? metrics.elidedText(fileName, Qt::ElideRight, px(kNameWidth))
                              : fileName;
    const QString name = QStringLiteral("<span style=\"color:#181819;font-size:%1px;\">%2</span>")
                             .arg(px(kBoxFontPixels))
                             .arg(NarvBoxCommonMsgbox::escaped(shown));
    // The three texts go in with a single arg call, which replaces all markers in one pass.
    // Chained calls would search the inserted text again, so a file named "50%3.txt" would have
    // part of its name replaced.
    return QStringLiteral("<span style=\"color:#616265;font-size:%1px;\">%2<br>%3</span>")
        .arg(QString::number(px(kBoxFontPixels)), tr("Are you sure to delete file %1 ?").arg(name),
             tr("The file will into the system recycle bin after delete."));
}

void DesktopSyncFileWidget::onMenuDeleteFileAction(const QPersistentModelIndex& index)
{
    if (!index.isValid())
        return;
    // Read before the box opens, as the row may be gone by the time it closes.
    const int sourceType = index.data(RadarFileRole::SourceType).toInt();
    narvbox::postUsageEvent("narvbox_mainbox_radar_desktop_rightlideleteclick");
    narvbox::postUsageEvent("narvbox_mainbox_radar_deletepage_show");

    NarvBoxCommonMsgbox box(this);
    const QFontMetrics metrics(boxFont());
    const bool international = qzr::i18n::internationalUi();
    // The international width is the sentence plus the widest name plus a margin. With no scaling
    // and a sentence 200 wide, that is 40 + 200 + 248 = 488. Otherwise the width is fixed.
    const QSize boxSize =
        international ? QSize(
            px(40) + metrics.horizontalAdvance(tr("Are you sure to delete file %1 ?")) + px(kNameWidth), px(187))
                      : px(380, 187);
    box.setWindowType(NarvBoxCommonMsgbox::ApplicationModal, boxSize);
    box.setText(tr("Delete file"));
    // Named as the list names it, so that a file of the same name elsewhere on the desktop is not taken for it.
    box.setContentText(deleteBoxText(index.data(RadarFileRole::DisplayName).toString()));
    QSize buttonSize = px(60, 30);
    if (international) {
        // Both buttons get the width of the longer word plus 10, but at least 60. With no scaling,
        // words of 42 and 70 give 52 and 80, so both become 80 wide.
        buttonSize.setWidth(std::max({px(60), metrics.horizontalAdvance(tr("Delete")) + px(10),
                                      metrics.horizontalAdvance(tr("Cancel")) + px(10)}));
    }
    box.setOkButton(tr("Delete"), buttonSize);
    box.setCancelButton(tr("Cancel"), buttonSize);
    // The row may go while the box is open, with a rescan.
    if (box.execMsgbox() != QDialog::Accepted || !index.isValid())
        return;

    // Copied out, because removing the row below makes the index invalid, and the background step
    // needs the path after this method has returned.
    const QString path = index.data(RadarFileRole::Path).toString();
    DetectionFileInfo file;
    file.filePath = path;
    // The file leaves the tree and the list at once, without waiting for the trash. Only a refusal
    // brings it back, through a whole new scan.
    NarvBoxFileDetection::instance()->delNode(sourceType, file);
    m_model->removeFileByPath(path);
    if (m_model->rowCount() == 0)
        RefreshModel::showRadarFileList(kDesktop, true);
    qzr::runInBackground(
        this, [path] { return KRemoveFileItemToTrashTask({path}).doTask(); },
        [this](bool trashed) {
            // A trash that refused the file leaves it where it was: the list shows it again.
            if (!trashed)
                startDesktopScan();
        });
    // Posted when the user has confirmed, whatever the trash answers later.
    narvbox::postUsageEvent("narvbox_mainbox_radar_deletepage_confirmchick",
                            {{"source", QString::number(sourceType)}, {"document", "true"}});
}
