#include "core/helpers/service_windows.h"

#include "core/core_base.h"
#include "core/helpers/module_paths.h"
#include "core/request.h"
#include "platform/runtime/product.h"

namespace narvbox::NarvBoxHelper {
namespace {

QString utmSource()
{
    if (qzr::kcmc::support("UtmSourceForNARV365Edu"))
        return QStringLiteral("NARV365_EDU_PC");
    return qzr::kcmc::support("UtmSourceForNARV365") ? "NARV365_PC_EP" : "NARV365_PC";
}

QString privilegePurchaseUrl(const QString& companyId, const QVariantHash& params)
{
    static constexpr std::pair<const char*, const char*> kOptionalParameters[] = {
        {"utmMedium", "&utm_medium="},
        {"utmBuySource", "&utm_buysource="},
        {"groupId", "&group_id="},
        {"position", "&position="},
    };
    QString url = domainUrl("plus")
                  + QStringLiteral("/fab/pcapps/app/?id=upgrade_priv&comp_id=%1&privilege=%2&utm_source=%3")
                        .arg(companyId, params.value("privilege").toString(), utmSource());
    for (const auto& [key, parameter] : kOptionalParameters) {
        if (const QString value = params.value(key).toString(); !value.isEmpty())
            url += parameter + value;
    }
    return url;
}

} // namespace

void openCloudSpacePage(const QString& source, const QString& component)
{
    genericRequest("openCloudSpacePage", {{"source", source}, {"component", component}}).send();
}

bool showEnterprisePayGuide(const QString& url)
{
    return !genericRequest("showPayGuideWindow", {{"payGuideType", "EnterprisePay"}, {"url", url}}).send().isEmpty();
}

void showCorpUpgradePrivilegePayGuide(const QVariantHash& params)
{
    const QString companyId = loginInfo().companyId;
    if (params.value("privilege").toString().isEmpty() || companyId.toLongLong() <= 0)
        return;
    QVariantMap entries = {{"payGuideType", "CorpUpgradePrivilege"}, {"url", privilegePurchaseUrl(companyId, params)}};
    if (const QString source = params.value("source").toString(); !source.isEmpty())
        entries.insert("source", source);
    genericRequest("showPayGuideWindow", entries).send();
}

void reportCloudDoc(const QString& fileId)
{
    if (!fileId.isEmpty())
        callObjRequest("reportCloudDoc", {{"fileId", fileId}}).send();
}

} // namespace narvbox::NarvBoxHelper
