/*
 * Shows the used and total cloud space beside a link, and sends a click where the account allows.
 * The figures arrive through onCloudStorageUpdate(). For a company account, each showing asks the
 * service whether the person is an administrator; until the reply comes, the row goes by the last
 * known answer, at first "no". That answer, kept in m_companyAdmin, sets the link's text, the
 * "noClickable" property and the target of a click.
 */
#include "features/userpanel/space_info_action_widget.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/widgets.h"
#include "features/userpanel/panel_functions.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/clickable_label.h"
#include "uikit/draw/draw_helper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

using PyraLiteUi::KDrelUtil;
namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

/// Figures below this are no answer of the service.
constexpr quint64 kLeastTotal = 1024;
// The bound itself counts as almost full. Of a total of 1024, 973 used gives about 0.9502 and
// counts, while 972 gives about 0.9492 and does not.
constexpr double kAlmostFull = 0.95;
const QColor kNetworkError(236, 94, 95);
const QColor kManageCard("#36425A");
const QString kStorageColor = QStringLiteral("#3F4353");

} // namespace

NarvBoxSpaceInfoActionWidget::NarvBoxSpaceInfoActionWidget(QWidget* parent)
    : KActionWidget(parent)
    , m_storageLabel(new QLabel(this))
    , m_manageLabel(new KLiteClickableLabel(this))
{
    initUi();
    if (userpanel::isCardBackgroundEnabled())
        setFixedWidth(px(240));
    else
        setMinimumWidth(px(240));
    setMouseTracking(true);
}

void NarvBoxSpaceInfoActionWidget::initUi()
{
    m_storageLabel->setTextFormat(Qt::PlainText);
    m_storageLabel->setFixedHeight(px(20));
    // The figures stay whole; the link gives way.
    m_storageLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // This is the starting text; it stays, in the error colour, until the first usable figures
    // replace it.
    m_storageLabel->setText(tr("Network Error."));
    narvbox::NarvBoxHelper::setFontPixelSize(m_storageLabel, px(12));
    narvbox::NarvBoxHelper::setPaletteColor(m_storageLabel, QPalette::WindowText, kNetworkError);

    m_manageLabel->setAutoElide(true);
    // The link elides to the room beside the figures, never to its width before the first layout.
    m_manageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    narvbox::NarvBoxHelper::setFontPixelSize(m_manageLabel, px(12));
    m_manageLabel->setHoverCursorMode(false);
    m_manageLabel->setFixedHeight(px(20));
    m_manageLabel->setUnderlineMode(0);
    // The row takes the presses.
    m_manageLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (userpanel::isCardBackgroundEnabled()) {
        narvbox::NarvBoxHelper::setTextHighlightLinkColors(m_manageLabel, kManageCard, kManageCard, kManageCard);
    } else {
        const QString themeClass = metaObject()->className();
        narvbox::NarvBoxHelper::setTextHighlightLinkColors(m_manageLabel,
                                                           Draw::getColorFromTheme(themeClass, "text-manage"),
                                                           Draw::getColorFromTheme(themeClass, "text-manage-hover"),
                                                           Draw::getColorFromTheme(themeClass, "text-manage-pressed"));
    }
    m_manageLabel->setText(manageText());

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(px(12), px(12), px(16), px(8));
    // The stretch gives the link all the width that the margins, the gap and the figures leave;
    // with its Ignored policy it can shrink below its text and elide.
    layout->addWidget(m_manageLabel, 1);
    layout->addSpacing(px(5));
    layout->addWidget(m_storageLabel);
}

QString NarvBoxSpaceInfoActionWidget::manageText() const
{
    if (!KDrelUtil::instance()->isCompanyAccount())
        return tr("Manage Cloud Space");
    return m_companyAdmin ? tr("Manage the enterprise cloud space") : tr("Enterprise Cloud Space");
}

void NarvBoxSpaceInfoActionWidget::showEvent(QShowEvent*)
{
    const bool company = KDrelUtil::instance()->isCompanyAccount();
    // The property is set anew at each showing, since the account may have changed between a
    // personal and a company one in the meantime.
    setProperty("noClickable", company && !m_companyAdmin);
    m_manageLabel->setText(manageText());
    if (m_manageLabel->isTextElided())
        m_manageLabel->setToolTip(m_manageLabel->text());
    if (company)
        requestCompanyAdminPermission();
}

void NarvBoxSpaceInfoActionWidget::requestCompanyAdminPermission()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return;
    // The company's details are fetched first because the request names the company by its id; the
    // user id alone does not say which company is meant.
    KCompanyInfoCache company;
    service->getUserCompanyInfo(company);
    genericRequest("checkIsCompanyAdministrator",
                   {{"userId", KDrelUtil::instance()->getUserId()}, {"companyId", company.companyId}})
        .send(this, &NarvBoxSpaceInfoActionWidget::onGetCompanyAdminPermission);
}

// The success flag is not consulted; what counts is whether the reply holds "has_permission". A
// reply without it leaves the last known answer in force, and any value other than "true" means no
// administrator.
void NarvBoxSpaceInfoActionWidget::onGetCompanyAdminPermission(bool, const QString&, const DrelIpcResult& result)
{
    if (result.resultMap.count("has_permission"))
        m_companyAdmin = replyEntry(result, "has_permission") == QLatin1String("true");
    m_manageLabel->setText(manageText());
    setProperty("noClickable", !m_companyAdmin);
    update();
}

void NarvBoxSpaceInfoActionWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The menu goes first, so that what comes is not left behind it or the window that it belongs to.
        emit hideMenu();
        // A company user who is no administrator takes the other branch, where
        // onCloudSpaceManageLinkClicked() returns at once: the menu closes and no page opens.
        if (KDrelUtil::instance()->isCompanyAccount() && m_companyAdmin) {
            const QString base = narvbox::NarvBoxHelper::domainUrl("work");
            narvbox::NarvBoxHelper::openSitePage(base.isEmpty() ? QString() : base + "/space/report/usage",
                                                 manageText());
        } else {
            onCloudSpaceManageLinkClicked();
        }
    }
    KActionWidget::mousePressEvent(event);
}

void NarvBoxSpaceInfoActionWidget::onCloudSpaceManageLinkClicked()
{
    // The account is checked here as well, because company users reach this slot from the press
    // and it is public. The usage event comes after this check, so a refused click is not
    // reported.
    if (!qzr::kcmc::support("NarvBoxSpaceInfoActionWidgetSpaceLink") || KDrelUtil::instance()->isCompanyAccount())
        return;
    const QString base = narvbox::NarvBoxHelper::domainUrl("personalact");
    const QString page = base.isEmpty()
                             ? QString()
                             : base + "/cloud-act/manage_space?source=cloudboxpanel&component=daziva_veverezepanel";
    narvbox::NarvBoxHelper::openSitePage(page, manageText());
    emit sigPostGeneralEvent("cloud_officeassistant_personalpanel_button_click",
                             {{"usertype", NarvBoxCloudSvr::userType()}, {"type", "cloudspacemanage"}});
}

void NarvBoxSpaceInfoActionWidget::onCloudStorageUpdate(quint64 used, quint64 total)
{
    // Too small a total leaves the row untouched, so earlier figures, or the starting error text,
    // stay visible. It also keeps zero out of m_total once figures have come in.
    if (total < kLeastTotal)
        return;
    m_used = used;
    m_total = total;
    updateAlmostFull();
    m_storageLabel->setText(
        QStringLiteral("%1/%2").arg(userpanel::spaceSizeText(used), userpanel::spaceSizeText(total)));
    // The "spaceInfoColor" property is read at each update, so a new value shows with the next
    // figures; when it is unset or empty, the default colour applies.
    const QString color = property("spaceInfoColor").toString();
    narvbox::NarvBoxHelper::setPaletteColor(m_storageLabel, QPalette::WindowText,
                                            QColor(color.isEmpty() ? kStorageColor : color));
}

void NarvBoxSpaceInfoActionWidget::updateAlmostFull()
{
    // The flag is worked out only while the row is visible; otherwise it keeps its value. The
    // check for zero guards the division.
    if (!isVisible() || m_used == 0 || m_total == 0)
        return;
    m_almostFull = static_cast<double>(m_used) / static_cast<double>(m_total) >= kAlmostFull;
}

void NarvBoxSpaceInfoActionWidget::onToastTimeout()
{
    KDrelUtil::instance()->openVirtualCloudDisk({}, {});
}
