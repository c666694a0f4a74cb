#pragma once

#include <QString>

namespace folderselector {

/// Asks the cloud service to tell the person about the private folder that they opened in the selector, for the
/// source file of an operation. Nothing answers.
void promptPrivateFolder(int operation, const QString& fileName, const QString& fileId, const QString& groupId,
                         const QString& handleSource, bool exists);

} // namespace folderselector
