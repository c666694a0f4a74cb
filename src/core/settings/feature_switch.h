#pragma once

#include "core/settings/remote_managers.h"

#include <QFlags>

/// The suite's editions, as the product configuration's group "CloudSwitch" names them.
enum class Edition { Personal = 0x1, Enterprise = 0x4, Overseas = 0x8 };
Q_DECLARE_FLAGS(Editions, Edition)
Q_DECLARE_OPERATORS_FOR_FLAGS(Editions)

/// A switch whose existence, source and default depend on the edition.
struct CloudFeatureSwitch
{
    Editions available;
    /// Where the remote configuration decides; elsewhere the product configuration does.
    Editions remote;
    Editions defaultOn;
    KVltCombConfigCenterInfo info;
};

/// False when no edition is named.
bool isCloudFeatureSwitchOn(const CloudFeatureSwitch& featureSwitch);
/// On for 1 and for "true" in any letter case.
bool readLocalFeatureSwitch(const KVltCombConfigCenterInfo& info, bool defaultValue);
