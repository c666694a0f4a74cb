/*
 * Shows the version history page of one cloud file in a frameless dialog and lets the page steer
 * the window around it. The content host builds the page query from the file's ids, name and
 * source, and relays the script object's signals to the dialog. Arguments that come before
 * initUi() wait as dynamic properties; later ones go straight to the host, which reloads for
 * another file. One switch, enableV2HistoryDlg(), decides the default page, the dialog's size and
 * whether its title bar goes after loading, so these places have to agree.
 */
#include "features/history/history_dialog.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/application_name.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/preferences.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/switches.h"
#include "core/helpers/widgets.h"
#include "core/helpers/windows.h"
#include "features/history/guide_dialog.h"
#include "features/history/history_js_obj.h"
#include "features/history/history_state_pages.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/shadow_border.h"
#include "platform/web/container.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/resource_loader.h"
#include "uikit/widgets/flat_button.h"
#include "web/hosts/web_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QStackedLayout>

namespace {

const QString kLocalPage = QStringLiteral("mui/default/html/narvclouddisk/dist/history.html");
const QString kRemotePage = QStringLiteral("/cloud_static_pages/narv_cloud_disk/history.html");
// A fixed name for theme look-ups, which the paint lambda in initUi() can use without capturing
// the dialog.
const QString kThemeClass = QStringLiteral("KHistoryDialog");
constexpr int kFeedbackFeature = 64;

/// Letters, digits and "-._~" stay; every other byte of the UTF-8 text is escaped with upper-case digits.
QString encodedFileName(const QString& name)
{
    // For example "a,b.docx" becomes "a%2Cb.docx" and an é becomes %C3%A9. The result is pure
    // ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(name.toUtf8().toPercentEncoding());
}

} // namespace

KHistoryDialogContent::KHistoryDialogContent(QWidget* parent)
    : NarvBoxWebWidgetBase<QWidget>(parent, {})
{
}

void KHistoryDialogContent::setFileInfo(const QString& fileId, const QString& groupId, const QString& fileName,
                                        const QString& clickSource, const QString& entrance)
{
    // The two ids alone identify the file. A call with the same pair drops the new name, source
    // and entrance too, so entrance() keeps its earlier answer. A new host holds two empty ids, so
    // an empty pair also ends here without a reload.
    if (fileId == m_fileId && groupId == m_groupId)
        return;
    m_fileId = fileId;
    m_groupId = groupId;
    m_fileName = fileName;
    m_clickSource = clickSource;
    m_entrance = entrance;
    // Comes last because pageQuery() reads all five fields when the address is built.
    reload();
}

QString KHistoryDialogContent::defaultPageUrl() const
{
    if (narvbox::NarvBoxHelper::enableV2HistoryDlg())
        return narvbox::NarvBoxHelper::localWebPageUrl(kLocalPage);
    return narvbox::NarvBoxHelper::domainUrl("razoridov") + kRemotePage;
}

QString KHistoryDialogContent::pageQuery() const
{
    // One arg() call fills all the markers at once, and this matters. An encoded name can hold
    // text such as %2C, and in a chain of single calls the entrance, filled in after it, would
    // replace that %2 instead of the %5.
    return QStringLiteral("fileid=%1&groupid=%2&source=%3&filename=%4&entrance=%5")
        .arg(m_fileId, m_groupId, m_clickSource, encodedFileName(m_fileName), m_entrance);
}

NarvBoxWebJsObjectBase* KHistoryDialogContent::createJsObject(KxWebViewContainer* container)
{
    // The dialog needs no pointer to this object: what the page asks for goes out as the host's
    // own signals, which KHistoryDialog connects in initUi().
    auto* object = new KHistoryDialogJsObj(this, container);
    connect(object, &KHistoryDialogJsObj::sigSetDlgOperable, this, &KHistoryDialogContent::sigSetDlgOperableByJsApi);
    connect(object, &KHistoryDialogJsObj::sigShowUpgradeVipWidget, this,
            &KHistoryDialogContent::sigShowUpgradeVipWidget);
    connect(object, &KHistoryDialogJsObj::sigShowLimitFreeFlag, this, &KHistoryDialogContent::sigShowLimitFreeFlag);
    connect(object, &KHistoryDialogJsObj::sigLoadFinished, this, &KHistoryDialogContent::sig_loadFinished);
    return object;
}

QWidget* KHistoryDialogContent::createLoadingWidget()
{
    auto* page = new KHistoryDialogLoadingWidget(this);
    page->setContentsMargins(px(16, 10, 16, 0));
    return page;
}

QWidget* KHistoryDialogContent::createErrorWidget()
{
    auto* page = new KHistoryDialogErrorWidget(this);
    page->setContentsMargins(px(0, 0, 0, 24));
    // Reload uses the ids already stored, so the file need not be set again.
    connect(page, &KHistoryDialogErrorWidget::sigReload, this, &KHistoryDialogContent::onReloadBtnClicked);
    return page;
}

KHistoryDialog::KHistoryDialog(int callFrom, QWidget* parent, const QVariantMap& arguments)
    : KSharedWindowsDlgBase(callFrom, parent, arguments)
{
    // These connections exist before initUi() has made any widget, so a slot reached from here has
    // to cope with null members.
    connect(NarvBoxResourceLoader::instance(), &NarvBoxResourceLoader::skinChanged, this,
            &KHistoryDialog::onSkinChanged);
    // The service is looked up once. Without it at this moment, the dialog does not follow the
    // sign-in state.
    if (const KCloudSvrProxy* service = narvbox::processCloudSvr())
        connect(service, &KCloudSvrProxy::loginStatusChanged, this, &KHistoryDialog::onLoginStatusChanged);
}

void KHistoryDialog::initByArguments(const QMap<QString, QString>& arguments)
{
    const QStringList keys{"fileId", "groupId", "fileName", "clickSource", "entrance"};
    // Before initUi() there is no host, so the values are kept as properties under the same key
    // names that initUi() reads back. A key that is missing from the arguments is stored as an
    // empty string.
    if (m_content) {
        m_content->setFileInfo(arguments.value("fileId"), arguments.value("groupId"), arguments.value("fileName"),
                               arguments.value("clickSource"), arguments.value("entrance"));
        return;
    }
    for (const QString& key : keys)
        setProperty(key.toUtf8(), arguments.value(key));
}

void KHistoryDialog::initUi()
{
    // With px() at a factor of 1, the page that has its own title gets 820 by 603 without margins.
    // The other one gets 600 by 480, of which the margins and the title bar of 38 leave 584 by
    // 410.
    const bool pageHasTitle = narvbox::NarvBoxHelper::enableV2HistoryDlg();
    setWindowTitle(tr("History Version"));
    setFixedSize(pageHasTitle ? px(820, 603) : px(600, 480));
    setAutoFillBackground(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowModal, parentWidget() != nullptr);
    const QMargins outer = pageHasTitle ? QMargins() : px(8, 8, 8, 24);

    m_titleBar = new QWidget(this);
    m_titleBar->setFixedHeight(px(38));
    auto* title = new QHBoxLayout(m_titleBar);
    title->setSpacing(0);
    // The dialog's layout already adds the outer margin, so it is taken off here and the title
    // starts 24 from the window's edge in both sizes: 8 + 16 or 0 + 24.
    title->setContentsMargins(px(24) - outer.left(), px(10), px(24) - outer.right(), 0);
    m_titleLabel = new QLabel(tr("History Version"), m_titleBar);
    m_titleLabel->setFixedHeight(px(28));

    // A button used as a plain label: no click is connected. It stays hidden until
    // onShowLimitFreeFlag().
    m_limitFreeTag = new NarvBoxFlatButton(m_titleBar);
    m_limitFreeTag->setText(tr("Limit free"));
    m_limitFreeTag->setFixedSize(px(44, 22));
    const QString theme = metaObject()->className();
    m_limitFreeTag->setTextColors(
        PyraLiteUi::KDrawHelper::getColorFromTheme(theme, "limitFreeTag-text", QColor("#417FF9")));
    m_limitFreeTag->setBackgroundColors(
        PyraLiteUi::KDrawHelper::getColorFromTheme(theme, "limitFreeTag-background", QColor(76, 134, 249, 51)));
    m_limitFreeTag->setBorderRadius(px(10));
    QFont tagFont = m_limitFreeTag->font();
    tagFont.setPixelSize(px(12));
    m_limitFreeTag->setFont(tagFont);
    m_limitFreeTag->hide();

    m_feedbackButton = new NarvBoxFlatButton(m_titleBar);
    m_feedbackButton->setText(tr("Feedback"));
    m_feedbackButton->setToolTip(m_feedbackButton->text());
    m_feedbackButton->setFixedHeight(px(22));
    m_feedbackButton->setSpacing(0);
    // Neither icon nor spacing may take room, as onSkinChanged() fixes the button's width to
    // exactly that of its text.
    m_feedbackButton->setIconSize({0, 0});
    m_feedbackButton->setCursor(Qt::PointingHandCursor);
    connect(m_feedbackButton, &NarvBoxFlatButton::clicked, this, &KHistoryDialog::onFeedbackBtnClicked);
    m_feedbackButton->setVisible(zoreroz::isSupported(kFeedbackFeature));

    m_closeButton = new NarvBoxFlatButton(m_titleBar);
    m_closeButton->setIcon(NarvBoxResourceLoader::loadIcon("close_normal;close_active;close_select"));
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setFixedSize(px(24, 24));
    m_closeButton->setIconSize(px(16, 16));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    connect(m_closeButton, &NarvBoxFlatButton::clicked, this, &KHistoryDialog::onCloseBtnClicked);

    title->addWidget(m_titleLabel);
    title->addSpacing(px(8));
    title->addWidget(m_limitFreeTag);
    title->addStretch();
    title->addWidget(m_feedbackButton);
    title->addSpacing(px(13));
    title->addWidget(m_closeButton);

    m_content = new KHistoryDialogContent(this);
    m_content->setFileInfo(property("fileId").toString(), property("groupId").toString(),
                           property("fileName").toString(), property("clickSource").toString(),
                           property("entrance").toString());
    connect(m_content, &KHistoryDialogContent::sigCloseByJsApi, this, &KHistoryDialog::onCloseByJsApi);
    connect(m_content, &KHistoryDialogContent::sigSetDlgOperableByJsApi, this,
            &KHistoryDialog::onSetDlgOperableByJsApi);
    connect(m_content, &KHistoryDialogContent::sigShowUpgradeVipWidget, this, &KHistoryDialog::onShowUpgradeVipWidget);
    connect(m_content, &KHistoryDialogContent::sigShowLimitFreeFlag, this, &KHistoryDialog::onShowLimitFreeFlag);
    connect(m_content, &KHistoryDialogContent::sig_loadFinished, this, &KHistoryDialog::slot_loadFinished);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(outer);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_content);

    const int radius = px(PyraLiteUi::KDrawHelper::getHintFromTheme(kThemeClass, ::KDrawHelper::Prop_BorderRadius, 2));
    auto* frame = new KLiteShadowBorderToFramelessWindow(this, false, 20, radius);
    frame->setDrawPrimitive(false, QColor(0, 0, 0, 63));
    // The colours are looked up at each painting, so a new skin shows with the next repaint. The
    // radius is captured by value and stays as it was when the dialog was built.
    frame->registerHostPaintMethod(
        [radius](QPainter* painter, const QRect& rect, int) {
            // The line follows the scale in whole pixels and never vanishes: 1.5 gives 1, 2 gives
            // 2, and anything below 1 still gives 1.
            const int line = std::max(1, static_cast<int>(KLiteStyle::dpi()));
            const QColor border = PyraLiteUi::KDrawHelper::getColorFromTheme(kThemeClass, ::KDrawHelper::Prop_Border,
                                                                             QColor(54, 66, 90, 38));
            const QColor background =
                PyraLiteUi::KDrawHelper::getColorFromTheme(kThemeClass, ::KDrawHelper::Prop_Background, Qt::white);
            const QPainterPath outerPath = narvbox::NarvBoxHelper::roundedRectPath(rect, radius);
            // The inner corners shrink by the line's width to keep the ring even, for example from
            // 4 to 3 with a line of 1; the floor of 0 covers a radius smaller than the line. The
            // translucent border is then laid over the background as a filled ring.
            const QPainterPath innerPath = narvbox::NarvBoxHelper::roundedRectPath(
                rect.adjusted(line, line, -line, -line), std::max(0, radius - line));
            painter->fillPath(outerPath, background);
            painter->fillPath(outerPath.subtracted(innerPath), border);
        },
        true);
    // Sets the fonts, the colours and the feedback button's width for the first time, so it needs
    // the title bar's widgets to exist.
    onSkinChanged();
}

void KHistoryDialog::onSkinChanged()
{
    // initUi() makes the label and the feedback button in one run, so this check covers both.
    if (!m_titleLabel)
        return;
    QFont titleFont = font();
    titleFont.setPixelSize(px(20));
    m_titleLabel->setFont(PyraLiteUi::KDrawHelper::getFontFromTheme(kThemeClass, ::KDrawHelper::Prop_Title, titleFont));
    narvbox::NarvBoxHelper::setPaletteColor(
        m_titleLabel, QPalette::WindowText,
        PyraLiteUi::KDrawHelper::getColorFromTheme(kThemeClass, ::KDrawHelper::Prop_Title, QColor("#242F44")));

    QFont feedbackFont = font();
    feedbackFont.setPixelSize(px(14));
    feedbackFont = PyraLiteUi::KDrawHelper::getFontFromTheme(kThemeClass, "feedback", feedbackFont);
    m_feedbackButton->setFont(feedbackFont);
    m_feedbackButton->setTextColors(
        PyraLiteUi::KDrawHelper::getColorFromTheme(kThemeClass, "feedback-normal", QColor("#8B97AF")),
        PyraLiteUi::KDrawHelper::getColorFromTheme(kThemeClass, "feedback-hover", QColor("#4F5D79")),
        PyraLiteUi::KDrawHelper::getColorFromTheme(kThemeClass, "feedback-clicked", QColor("#36425A")));
    // Measured with the font the theme settled on, because another skin can bring a wider one.
    m_feedbackButton->setFixedWidth(QFontMetrics(feedbackFont).horizontalAdvance(m_feedbackButton->text()));
}

void KHistoryDialog::onLoginStatusChanged()
{
    // Only a sign-out closes the dialog; other changes of the status leave it open.
    if (narvbox::processCloudSvr() && !narvbox::isSignedIn())
        close();
}

void KHistoryDialog::onFeedbackBtnClicked()
{
    // The dialog disappears before the feedback page opens, and close() at the end gets rid of it
    // through WA_DeleteOnClose.
    hide();
    const QString appName = CloudModuleHlp::currentAppName();
    const QString productName = tr("NARV History Version");
    if (narvbox::NarvBoxHelper::isHistoryVersionFileRediscoverEnabledCached()) {
        narvbox::NarvBoxHelper::openFeedbackPageWithDetail(appName, "1000020", productName,
                                                           "historyversion_file_rediscover");
    } else {
        narvbox::NarvBoxHelper::openFeedbackPage(appName, "1000020", productName, {}, true, true);
    }
    close();
}

void KHistoryDialog::onSetDlgOperableByJsApi(bool operable)
{
    // The page locks the dialog's buttons with false and has to unlock them with true, as nothing
    // else here does. Only the buttons are affected: a close that the page asks for, or a
    // sign-out, still goes through.
    if (m_closeButton)
        m_closeButton->setEnabled(operable);
    if (m_feedbackButton)
        m_feedbackButton->setEnabled(operable);
}

void KHistoryDialog::onShowUpgradeVipWidget(const QString& kind, int limitFreeConfig)
{
    // Made on first need and used again, so the arguments are set on each call and before show(),
    // which reads them for the title.
    if (!m_guideDialog)
        m_guideDialog = new NarvBoxHistoryVersionGuideDlg(getCallFrom(), this, {});
    // For example "saveas" with 30 becomes type "0" and limitFreeConfig "30", the title for saving
    // 30 days old versions. The comparison is case-sensitive, and any other kind counts as a
    // restore.
    m_guideDialog->initByArguments({{"limitFreeConfig", QString::number(limitFreeConfig)},
                                    {"type", kind == QLatin1String("saveas") ? "0" : "1"},
                                    {"entrance", m_content ? m_content->entrance() : QString()}});
    m_guideDialog->show();
}

void KHistoryDialog::onShowLimitFreeFlag()
{
    if (m_limitFreeTag)
        m_limitFreeTag->show();
}

void KHistoryDialog::slot_loadFinished()
{
    // The layout skips a hidden widget, so the page grows by the bar's height, from 565 to 603 at
    // a factor of 1.
    if (m_titleBar && narvbox::NarvBoxHelper::enableV2HistoryDlg())
        m_titleBar->hide();
}
