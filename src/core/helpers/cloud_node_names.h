#pragma once

#include <QString>

// The names of a cloud tree's special folders, by the node types of the cloud service. An unknown type has none.
namespace CloudModuleHlp {

/// Translated when the product configuration supports "CloudNodeTranslation".
QString cloudNodeName(int type);
QString cloudNodeNameChinese(int type);

/// The stored name, else the one that goes with the product's sync strategy.
QString computeRoamingFolderName();
/// Keeps its first answer.
QString roamingFolderName();
QString cloudSyncText();

} // namespace CloudModuleHlp
