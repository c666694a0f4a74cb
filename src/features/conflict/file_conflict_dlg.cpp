/*
 * Shows the two versions of a conflicting document and turns the choice between them into a result
 * map. initByArguments() fills the record, initUi() builds the window on a loading page and asks
 * the cloud service for fresh facts, and the answer switches the stack to the content page or to a
 * failure page whose reload asks again. A confirmed choice goes to a KFileConflictResultHandler,
 * unless the caller handles it. Closing deletes the dialog, so whatever must outlive it is taken
 * before close(). m_pages and m_title stay null until initUi() creates them, which is what the
 * early returns test.
 */
#include "features/conflict/file_conflict_dlg.h"

#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/supported_types.h"
#include "core/helpers/widgets.h"
#include "core/usage_event.h"
#include "features/conflict/conflict_content.h"
#include "features/conflict/conflict_helpers.h"
#include "features/conflict/conflict_placeholders.h"
#include "features/conflict/conflict_result_handler.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/resource_loader.h"
#include "uikit/widgets/flat_button.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>

namespace Draw = PyraLiteUi::KDrawHelper;
using namespace KFileConflictDlgDef;

namespace {

int scaled(int value)
{
    return qRound(KLiteStyle::dpiScaled(value));
}

// QVariant's text rule: empty, "0" and "false" in any case are false, and other text is true, so
// "no" counts as true.
bool flag(const QString& text)
{
    return QVariant(text).toBool();
}

// Text that is no number gives 0 and so the epoch, which is still a valid QDateTime; isValid()
// cannot tell a missing time.
QDateTime timeFrom(const QString& text)
{
    return QDateTime::fromSecsSinceEpoch(text.toUInt());
}

} // namespace

KFileConflictDlg::KFileConflictDlg(int callFrom, QWidget* parent, const QVariantMap& properties)
    : KSharedWindowsDlgBase(callFrom, parent, properties)
{
    connect(NarvBoxResourceLoader::instance(), &NarvBoxResourceLoader::skinChanged, this,
            &KFileConflictDlg::onSkinChanged);
    if (KCloudSvrProxy* service = conflictCloudService())
        connect(service, &KCloudSvrProxy::loginStatusChanged, this, &KFileConflictDlg::onLoginStatusChanged);
}

// Overwrites almost the whole record: a key missing from the map empties its field or sets it to
// zero, false or the epoch. Only dlgType keeps its old value when absent, and taskId is not
// touched.
void KFileConflictDlg::readArguments(KFileConflictStruct& record, const QMap<QString, QString>& arguments)
{
    const auto text = [&](const char* key) { return arguments.value(key); };
    record.appName = text("appName");
    record.fileId = text("fileId");
    record.groupId = text("groupId");
    record.virtualPath = text("virtualPath");
    record.lastCloudModifer = text("lastCloudModifer");
    record.cloudVersionTime = timeFrom(text("cloudVersionTime"));
    record.cloudVersionSize = text("cloudVersionSize").toULongLong();
    record.filePath = text("filePath");
    record.localModifyTime = timeFrom(text("localModifyTime"));
    record.localVersionSize = text("localVersionSize").toULongLong();
    record.isLocal = flag(text("isLocal"));
    record.titleCloudCustom = text("titleCloudCustom").trimmed();
    record.titleLocalCustom = text("titleLocalCustom").trimmed();
    record.isAfterSave = flag(text("isAfterSave"));
    record.source = text("source");
    record.showTime = text("showTime");
    record.isConflict = flag(text("isConflict"));
    if (!text("dlgType").isEmpty()) {
        record.dlgType = dlgTypeFromName(text("dlgType"));
        // Must come after titleLocalCustom was read above, as it replaces whatever title the
        // caller sent.
        if (record.dlgType == DlgType_LocalDirty)
            record.titleLocalCustom = tr("continue edit local version");
    }
}

// A request for another file, or the same one anew, starts over: the person must see what OK will act on.
void KFileConflictDlg::initByArguments(const QMap<QString, QString>& arguments)
{
    readArguments(m_record, arguments);
    // The task id comes only from the service's answer, so the one for the previous request must
    // not reach the result handler.
    m_record.taskId.clear();
    if (!m_pages)
        return;
    updateTitle();
    // The content widget's class depends on isAfterSave, and showContent() reuses an existing
    // widget, so the old one has to go. With m_content null, getResultArguments() is empty until
    // the new answer arrives.
    if (m_content) {
        m_pages->removeWidget(m_content);
        m_content->deleteLater();
        m_content = nullptr;
    }
    onReload();
}

void KFileConflictDlg::initUi()
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint;
    if (!getArgument("component").toBool())
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    // The width and margins are set before the title is filled, because fitTitle() computes its
    // room from them.
    setFixedWidth(scaled(460));
    setAttribute(Qt::WA_DeleteOnClose);
    if (parentWidget())
        setAttribute(Qt::WA_ShowModal);
    setContentsMargins(scaled(24), scaled(22), scaled(24), scaled(24));

    // Created before m_title: fitTitle() reads the button's width, and updateTitle() and
    // onSkinChanged() check only m_title before they use both.
    m_close = new NarvBoxFlatButton(this);
    m_close->setIconSize({scaled(16), scaled(16)});
    m_close->setFixedSize(scaled(16), scaled(16));
    m_close->setToolTip(tr("Close"));
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &NarvBoxFlatButton::clicked, this, &KFileConflictDlg::onClose);

    m_title = new QLabel(this);
    m_title->setFixedHeight(scaled(28));
    updateTitle();

    auto* header = new QHBoxLayout;
    header->addWidget(m_title);
    header->addStretch();
    header->addWidget(m_close, 0, Qt::AlignVCenter);

    m_loading = new KFileConflictContentLoadingWidget(this);
    m_loading->setFixedHeight(scaled(271));
    m_pages = new QStackedLayout;
    m_pages->addWidget(m_loading);
    m_pages->setCurrentWidget(m_loading);

    auto* column = new QVBoxLayout(this);
    // The window's own contents margins already inset the layout; margins here would add to them.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addSpacing(scaled(25));
    column->addLayout(m_pages);

    // Sets the title's font and fits the text again, since updateTitle() above measured it with
    // the default font.
    onSkinChanged();
    requestConflictFileInfo();
}

void KFileConflictDlg::updateTitle()
{
    if (!m_title)
        return;
    // isAfterSave wins over isConflict: a record with both set gets the title about a new cloud
    // version.
    m_titleText = m_record.isAfterSave  ? tr("There is a new version in the cloud")
                  : m_record.isConflict ? tr("Conflicting files")
                                        : tr("File exist not merge modify");
    setWindowTitle(m_titleText);
    fitTitle();
}

// At a scale of 1 the room is 460 - 24 - 24 - 16 - 12 = 384 pixels, the last 12 being the gap
// before the button. Needs m_close, and must run again whenever the text or the font changes.
void KFileConflictDlg::fitTitle()
{
    const QMargins margins = contentsMargins();
    const int room = width() - margins.left() - margins.right() - m_close->width() - scaled(12);
    const QString shown = m_title->fontMetrics().elidedText(m_titleText, Qt::ElideRight, room);
    m_title->setText(shown);
    m_title->setToolTip(shown == m_titleText ? QString() : m_titleText);
}

// True when send() gave a call id. The answer comes to onGetConflictFileInfoFinished(), which
// picks the page to show.
bool KFileConflictDlg::requestConflictFileInfo()
{
    narv::drel::GetConflictFileInfoArg argument;
    argument.fileId = m_record.fileId.toStdString();
    argument.groupId = m_record.groupId.toStdString();
    argument.localFilePath = m_record.filePath.toStdString();
    return !m_infoCall
                .send(typedRequest<GetConflictFileInfoResult>("getConflictFileInfo", argument)
                          .through(conflictCloudService()),
                      this, &KFileConflictDlg::onGetConflictFileInfoFinished)
                .isEmpty();
}

// Merges the answer into the record instead of replacing it: empty strings and zero sizes or times
// leave what the arguments said. An answer with cloudVersionSize 0 over an argument of 2048 keeps
// 2048. A call that succeeded but carries a state other than 0 counts as a failure and changes
// nothing in the record.
void KFileConflictDlg::onGetConflictFileInfoFinished(bool ok, const QString&, const GetConflictFileInfoResult& result)
{
    if (ok && result.state == 0) {
        const auto take = [](QString& field, const std::string& value) {
            if (!value.empty())
                field = QString::fromStdString(value);
        };
        take(m_record.fileId, result.fileId);
        take(m_record.groupId, result.groupId);
        take(m_record.virtualPath, result.virtualPath);
        take(m_record.lastCloudModifer, result.lastCloudModifer);
        take(m_record.filePath, result.filePath);
        if (result.cloudVersionSize >= 1)
            m_record.cloudVersionSize = result.cloudVersionSize;
        if (result.localVersionSize >= 1)
            m_record.localVersionSize = result.localVersionSize;
        if (result.cloudVersionTime > 0)
            m_record.cloudVersionTime = QDateTime::fromSecsSinceEpoch(result.cloudVersionTime);
        if (result.localModifyTime > 0)
            m_record.localModifyTime = QDateTime::fromSecsSinceEpoch(result.localModifyTime);
        // Taken even when empty, unlike the fields above, so that it belongs to this very answer.
        m_record.taskId = QString::fromStdString(result.taskId);
        showContent(m_record);
        return;
    }
    if (!m_pages)
        return;
    // Built on the first failure and then kept, so that sigReload is connected once and later
    // failures change just the message.
    if (!m_failed) {
        m_failed = new KFileConflictContentLoadFailedWidget(this);
        m_failed->setFixedHeight(scaled(271));
        connect(m_failed, &KFileConflictContentLoadFailedWidget::sigReload, this, &KFileConflictDlg::onReload);
        m_pages->addWidget(m_failed);
    }
    m_failed->setErrorMsg(QString::fromStdString(result.message));
    m_pages->setCurrentWidget(m_failed);
}

// Creates the content widget on first use and later only feeds it new data. Its class is fixed at
// creation, so a change of isAfterSave needs m_content reset first, as initByArguments() does.
void KFileConflictDlg::showContent(const KFileConflictStruct& record)
{
    if (!m_pages)
        return;
    if (!m_content) {
        if (record.isAfterSave)
            m_content = new KFileConflictContentWidgetV2(this);
        else
            m_content = new KFileConflictContentWidget(this);
        connect(m_content, &KFileConflictContentWidgetBase::sigFinished, this, &KFileConflictDlg::onSelectFinished);
        m_pages->addWidget(m_content);
    }
    m_content->initData(record);
    m_pages->setCurrentWidget(m_content);
    // The show event is posted here, so a dialog that gets no further than loading or failing
    // reports no showing.
    postEvent(false, {});
}

// The keys are those that KFileConflictResultHandler's constructor reads; renaming one here makes
// the handler find it empty and, for the file id, path or open way, do nothing.
QMap<QString, QString> KFileConflictDlg::getResultArguments()
{
    if (!m_content || m_content->selectedOpenWay() == OpenWay_Unknown)
        return {};
    return {{"result_fileId", m_record.fileId},
            {"result_groupId", m_record.groupId},
            {"result_filePath", m_record.filePath},
            {"result_openWay", openWayName(m_content->selectedOpenWay())},
            {"result_checkedReserveBackup", m_content->checkedReserveBackup() ? "true" : "false"}};
}

// Reports the click, hands the choice on and closes, in that order, since the report and the
// result both read m_content.
void KFileConflictDlg::onSelectFinished()
{
    if (m_content) {
        const int way = m_content->selectedOpenWay();
        // Both cloud ways are reported alike: "savecopy" after a save, otherwise "cloud".
        const bool cloud = way == OpenWay_UseCloudDuplicate || way == OpenWay_UseCloudAndSaveLocal;
        if (m_record.isAfterSave)
            reportClick(cloud ? "savecopy" : "keepsave");
        else
            reportClick(cloud ? "cloud" : "local");
    }
    if (!getArgument("handlerResultByCaller").toBool()) {
        // Has no parent because the dialog is deleted on close; the handler deletes itself when
        // done. start() only queues the work, so close() below runs before any progress dialog
        // opens.
        auto* handler = new KFileConflictResultHandler(nullptr, getResultArguments(), {{"taskId", m_record.taskId}});
        handler->start();
    }
    close();
}

// Starts no result handler, so leaving this way carries out neither choice.
void KFileConflictDlg::onClose()
{
    reportClick("x");
    close();
}

void KFileConflictDlg::onReload()
{
    if (m_loading && m_pages)
        m_pages->setCurrentWidget(m_loading);
    requestConflictFileInfo();
}

// Acts on a logout only; a change that leaves the service logged in keeps the dialog open.
void KFileConflictDlg::onLoginStatusChanged()
{
    const KCloudSvrProxy* service = conflictCloudService();
    if (!service || service->isLogined())
        return;
    reportClick("loginChange");
    close();
}

void KFileConflictDlg::reportClick(const QString& click)
{
    postEvent(true, click);
}

// The name's ending is built from two flags: a click in the dialog shown after a save posts
// "saveclick", and showing the ordinary one posts "popupshow".
void KFileConflictDlg::postEvent(bool click, const QString& clickText)
{
    const QString kind =
        m_record.isAfterSave ? (click ? "saveclick" : "saveshow") : (click ? "popupclick" : "popupshow");
    const QString appType = CloudModuleHlp::appTypeForFile(QFileInfo(m_record.virtualPath).suffix());
    narvbox::UsageFields fields{{"source", m_record.source},
                                {"filestore", m_record.isLocal ? "local" : "cloud"},
                                {"filetype", appType.isEmpty() ? "other" : appType},
                                {"conflict", m_record.dlgType == DlgType_LocalDirty ? "dirty" : "normal"},
                                {"phase", "3"},
                                {"time", m_record.showTime}};
    if (click) {
        fields.insert("click", clickText);
        // Empty when there is no backup choice to report: before the content exists, as on a close
        // while loading, and for a locally dirty file.
        fields.insert("backups", m_content && m_record.dlgType != DlgType_LocalDirty
                                     ? (m_content->checkedReserveBackup() ? "open" : "close")
                                     : "");
    }
    if (!m_record.isAfterSave && CloudModuleHlp::isCooperateAreaEnabledCached()) {
        fields.insert("btnstatus", m_record.isConflict ? "clash" : "update");
        fields.insert("btntype", QString::number(CloudModuleHlp::fileStateBtnDisplayTypeCached()));
    }
    narvbox::postUsageEvent("zyk_cooperationarea_sync_conflict_" + kind, fields);
}

// The signal is connected in the constructor and can come before initUi(), hence the check. The
// class name is the theme's key, so renaming the class changes which theme entries apply.
void KFileConflictDlg::onSkinChanged()
{
    if (!m_title)
        return;
    const QString theme = metaObject()->className();
    m_close->setIcon(NarvBoxResourceLoader::loadIcon("close_normal;close_active;close_select"));
    QFont font = m_title->font();
    font.setPixelSize(scaled(20));
    m_title->setFont(Draw::getFontFromTheme(theme, ::KDrawHelper::Prop_Title, font));
    // After setFont(), because the title is shortened by the metrics of the new font.
    fitTitle();
    narvbox::NarvBoxHelper::setPaletteColor(
        m_title, QPalette::WindowText, Draw::getColorFromTheme(theme, ::KDrawHelper::Prop_Title, QColor("#36425A")));
    update();
}

// The window is frameless, so its background and border are drawn here. The fallback border is
// about 15% opaque (38 of 255).
void KFileConflictDlg::paintEvent(QPaintEvent*)
{
    const QString theme = metaObject()->className();
    QColor border("#36425A");
    border.setAlpha(38);
    const int width = Draw::getHintFromTheme(theme, ::KDrawHelper::Prop_Border, 1);
    QPainter painter(this);
    painter.fillRect(rect(), Draw::getColorFromTheme(theme, ::KDrawHelper::Prop_Background, Qt::white));
    painter.setPen(QPen(Draw::getColorFromTheme(theme, ::KDrawHelper::Prop_Border, border), width));
    // drawRect() reaches one pen width past the rectangle's size; without the adjustment the right
    // and bottom edges would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -width, -width));
}
