#pragma once

#include <QVariantHash>

/// One-way requests for things that the cloud service has the window for.
namespace narvbox::NarvBoxHelper {

void openCloudSpacePage(const QString& source, const QString& component);

/// False when there is no core to send through.
bool showEnterprisePayGuide(const QString& url);
/// Needs a company account and the parameter "privilege". It also reads "source", "utmMedium", "utmBuySource",
/// "groupId" and "position".
void showCorpUpgradePrivilegePayGuide(const QVariantHash& params);

void reportCloudDoc(const QString& fileId);

} // namespace narvbox::NarvBoxHelper
