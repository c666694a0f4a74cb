/*
 * Decides whether a feature is on by finding the running edition first and testing it against the
 * switch's three sets of flags. An edition outside the available set is answered before either
 * configuration is read; the remote set then picks which configuration can override the default.
 */
#include "core/settings/feature_switch.h"

#include "platform/runtime/product.h"

#include <optional>

namespace {

std::optional<Edition> runningEdition()
{
    constexpr std::pair<const char*, Edition> editions[] = {
        {"win32", Edition::Personal}, {"winEnterprise", Edition::Enterprise}, {"winOverseas", Edition::Overseas}};
    // The order matters when several flags are set: the first match wins.
    for (const auto& [name, edition] : editions) {
        if (qzr::kcmc::boolValue("CloudSwitch", name))
            return edition;
    }
    return {};
}

} // namespace

bool isCloudFeatureSwitchOn(const CloudFeatureSwitch& featureSwitch)
{
    const std::optional<Edition> edition = runningEdition();
    if (!edition || !featureSwitch.available.testFlag(*edition))
        return false;
    const bool defaultValue = featureSwitch.defaultOn.testFlag(*edition);
    return featureSwitch.remote.testFlag(*edition)
               ? KVltCombCloudMgr::instance()->boolValue(featureSwitch.info, defaultValue)
               : readLocalFeatureSwitch(featureSwitch.info, defaultValue);
}

bool readLocalFeatureSwitch(const KVltCombConfigCenterInfo& info, bool defaultValue)
{
    const QVariant value = qzr::configs::getValue(info.subPath + info.key);
    if (value.isNull())
        return defaultValue;
    // A value that is present but unrecognised, such as "yes", means off even where the default is
    // on.
    return value.toInt() == 1 || value.toString().compare("true", Qt::CaseInsensitive) == 0;
}
