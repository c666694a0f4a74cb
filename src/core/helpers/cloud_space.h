#pragma once

#include <QtGlobal>

/// What the pages of transfers and sync know of the account's space and private folder without asking the service.
namespace narvbox {

/// The figures that the cloud service last stored for the signed-in user. Leaves both alone while nobody is signed in.
void readCloudSpaceCache(quint64& used, quint64& total);

namespace NarvBoxHelper {
/// Whether the user's settings allow the private folder; true unless they say otherwise.
bool isSupportSecretFolder();
} // namespace NarvBoxHelper

} // namespace narvbox
