// What the enterprise user card's clicks do, and the usage events of the whole enterprise panel.
#include "features/userpanel/enterprise_user_card.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/service_windows.h"
#include "core/helpers/shell_pages.h"
#include "core/request.h"
#include "core/usage_event.h"
#include "platform/ui/lite_style.h"
#include "web/dialogs/common_web_dialog.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// The role whose button opens the benefits page instead of the buying page; it is the 3 that
// roleText names "member".
constexpr int kMemberRole = 3;
/// From this many days before the package runs out, buying more is a renewal.
constexpr int kRenewalFromDays = 46;

// Empty without the cloud service; the addresses built from it then carry an empty company item.
QString companyId()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return {};
    KCompanyInfoCache company;
    service->getUserCompanyInfo(company);
    return company.companyId;
}

/// \a address with the query items added after those it has.
QString withQuery(const QString& address, const QList<std::pair<QString, QString>>& items)
{
    QUrl url(address);
    // Starts from the query the address already has, because setQuery replaces the whole of it.
    // "page?a=1" with the item b=2 becomes "page?a=1&b=2".
    QUrlQuery query(url);
    for (const auto& [key, value] : items)
        query.addQueryItem(key, value);
    url.setQuery(query);
    return url.toString();
}

QString roleText(int role)
{
    switch (role) {
    case 1:
        return QStringLiteral("superadmin");
    case 2:
        return QStringLiteral("admin");
    case 3:
        return QStringLiteral("member");
    // An unknown role is still reported, as an empty text.
    default:
        return {};
    }
}

bool carriesPromotionIds(const QString& action)
{
    // The empty action is the show event. "package_renew" carries the ids, while an action that
    // starts with neither word goes out without them.
    return action.isEmpty() || action.startsWith(QLatin1String("space")) || action.startsWith(QLatin1String("package"));
}

} // namespace

void KEnterpriseUserInfoLoginedWidget::onHeadIconClicked()
{
    narvbox::NarvBoxHelper::openUserCenterPage();
    emit hideMenu();
}

void KEnterpriseUserInfoLoginedWidget::onNameLabelClicked()
{
    // The name and the picture lead to the same page.
    onHeadIconClicked();
}

void KEnterpriseUserInfoLoginedWidget::onUpgradeButtonClicked()
{
    auto* config = KNarvBoxEnterpriseInfoConfig::instance();
    const QString company = companyId();
    const KNarvBoxEnterpriseHeadInfo head = config->head();
    const KNarvBoxEnterprisePackageInfo package = config->package();
    // A promotion's own address goes before the package's state and the role, so a member follows
    // it too.
    if (!head.buttonUrl.isEmpty()) {
        handlePolicyButtonUrl(head.buttonUrl, company);
        reportInfo("package_button");
    } else if (package.role != kMemberRole) {
        QList<std::pair<QString, QString>> items = {
            {"comp_id", company}, {"utm_medium", "profile_yunpan"}, {"utm_source", "pc_office"}};
        if (package.isFreePackage) {
            items.append(std::pair<QString, QString>("utm_buysource", "newbuy"));
            reportInfo("package_newbuy");
        } else if (package.daysLeft < kRenewalFromDays) {
            // 45 days left report a renewal and 46 an addition, the same border at which the
            // button's text changes in updatePackageInfo. Changing one constant means changing the
            // other.
            reportInfo("package_renew");
            items.append(std::pair<QString, QString>("utm_buysource", "renew"));
        } else {
            reportInfo("package_add");
            items.append(std::pair<QString, QString>("utm_buysource", "add"));
        }
        narvbox::NarvBoxHelper::openUrlInHostBrowser(
            withQuery(narvbox::NarvBoxHelper::domainUrl("plus") + "/buy", items));
    } else {
        // This call reports "package_view" and emits hideMenu itself, so the signal below comes a
        // second time and finds the panel hidden.
        onOpenPackageBenefitsDetails();
    }
    emit hideMenu();
}

void KEnterpriseUserInfoLoginedWidget::onUpgradeLabelClicked()
{
    if (!narvbox::cloudSvr())
        return;
    const KNarvBoxEnterpriseHeadInfo head = KNarvBoxEnterpriseInfoConfig::instance()->head();
    if (!head.url.isEmpty()) {
        handlePolicyButtonUrl(head.buttonUrl, companyId());
        reportInfo("package_link");
    }
    emit hideMenu();
}

void KEnterpriseUserInfoLoginedWidget::handlePolicyButtonUrl(const QString& url, const QString& companyId)
{
    // Decides by prefix, so the buying page matches with any query or deeper path. Such an address
    // goes to the pay guide with the company's id; others open in the browser with the source
    // alone.
    const QString buyPrefix = QUrl(narvbox::NarvBoxHelper::domainUrl("plus") + "/buy").toString();
    // Without the site "plus" the prefix is the bare path, which no address of another site starts with.
    if (!buyPrefix.startsWith('/') && url.startsWith(buyPrefix)) {
        narvbox::NarvBoxHelper::showEnterprisePayGuide(withQuery(url, {{"comp_id", companyId},
                                                                       {"utm_medium", "profile_yunpan"},
                                                                       {"privilegeName", "company_cloud_space"},
                                                                       {"utm_buysource", "space_buy"},
                                                                       {"utm_source", "pc_office"}}));
        return;
    }
    // An address that has a query already takes the source as further items of it.
    const QChar joint = QUrl(url).hasQuery() ? '&' : '?';
    // "page" becomes "page?utm_source=pc_office&utm_medium=pc_office", and "page?a=1" gets the
    // same items after an "&".
    narvbox::NarvBoxHelper::openUrlInHostBrowser(
        url + QStringLiteral("%1utm_source=%2&utm_medium=%3").arg(joint, "pc_office", "pc_office"));
}

void KEnterpriseUserInfoLoginedWidget::onOpenPackageBenefitsDetails()
{
    if (!narvbox::cloudSvr())
        return;
    const KNarvBoxEnterprisePackageInfo package = KNarvBoxEnterpriseInfoConfig::instance()->package();
    // Kept in a member because the answer to the request comes later, and
    // onRequestEnterpriseEqulityDlg needs the address if that request fails.
    m_packageUrl = withQuery(narvbox::NarvBoxHelper::domainUrl("plus") + "/fab/cmp_guide2/package/",
                             {{"companyId", companyId()},
                              {"source", "yunpan"},
                              {"utm_medium", "profile_yunpan"},
                              {"utm_source", "pc_office"},
                              {"packageType", package.packageType}});
    genericRequest("showPayGuideWindow", {{"payGuideType", "EnterpriseEquity"}, {"url", m_packageUrl}})
        .send(this, &KEnterpriseUserInfoLoginedWidget::onRequestEnterpriseEqulityDlg);
    // Reported before hideMenu, since reportInfo drops whatever comes once the card is no longer
    // visible.
    reportInfo("package_view");
    emit hideMenu();
}

void KEnterpriseUserInfoLoginedWidget::onRequestEnterpriseEqulityDlg(bool ok, const QString&,
                                                                     const DrelIpcResult& result)
{
    // Both must hold: the call has to succeed and its result has to be Ok. Otherwise the page is
    // shown in this process.
    if (ok && result.state == ResultState::Ok)
        return;
    showFallbackPage(m_packageUrl, QSize(738, 600));
}

void KEnterpriseUserInfoLoginedWidget::onRequestEnterprisePayDlg(bool ok, const QString&, const DrelIpcResult& result)
{
    if (ok && result.state == ResultState::Ok)
        return;
    showFallbackPage(m_payUrl, QSize(960, 720));
    reportInfo("package_view");
}

void KEnterpriseUserInfoLoginedWidget::showFallbackPage(const QString& url, QSize size)
{
    // Only a page of a site is shown: without the site "plus" the address has no host.
    if (!narvbox::NarvBoxHelper::isUrlWithHost(url))
        return;
    // One window of each size for the process, closed by any change of the login.
    static QMap<int, QPointer<NarvBoxCommonWebDialog>> dialogs;
    // The width alone is the key, so 738 and 960 give two windows, while two sizes of equal width
    // would share one. Closing deletes the window, which empties the QPointer and has the next
    // call make a new one.
    QPointer<NarvBoxCommonWebDialog>& dialog = dialogs[size.width()];
    if (!dialog) {
        // Has no parent, so the window stays when the panel is hidden or destroyed.
        dialog = new NarvBoxCommonWebDialog(nullptr, px(size.width()), px(size.height()), false, false);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::userLoginStatusChange, dialog,
                &QWidget::close);
    }
    // Runs for a window that is already open too, so that it gets the new address.
    dialog->init(url, {}, QStringLiteral("enterprise_package"));
    dialog->showWindow();
}

void KEnterpriseUserInfoLoginedWidget::reportInfo(const QString& action)
{
    auto* config = KNarvBoxEnterpriseInfoConfig::instance();
    // Events count what a person can see, and their fields need the config's answers. A call that
    // comes too early is dropped and not kept for later, which is why the card calls again as
    // answers arrive.
    if (!isVisible() || !config->allReceived())
        return;
    const KNarvBoxEnterprisePackageInfo package = config->package();
    const KNarvBoxEnterpriseHeadInfo head = config->head();
    const KNarvBoxEnterpriseSpaceInfo space = config->space();
    const KDrelIpcLoginCache login = narvbox::loginInfo();

    narvbox::UsageFields fields = {{"from", "syncbox"},
                                   {"source", "pc_office"},
                                   {"package", package.packageType},
                                   {"space_use", package.spaceUse},
                                   {"role", roleText(package.role)},
                                   {"account_id", login.userId},
                                   {"company_id", login.companyId},
                                   {"company_people", QString::number(package.memberCount)}};
    if (carriesPromotionIds(action)) {
        // The head's id comes first, then the space's: "7" and "9" give "7,9". The comma stays
        // when one is empty, so the position tells whose id it is.
        fields.insert("policy_id", head.policyId + ',' + space.policyId);
        fields.insert("task_id", head.taskId + ',' + space.taskId);
    }
    if (!action.isEmpty())
        fields.insert("action", action);
    // The action alone tells a click from a showing, so a click reported without one would count
    // as a showing.
    narvbox::postUsageEvent(action.isEmpty() ? "company_profile_show" : "company_profile_click", fields);
}
