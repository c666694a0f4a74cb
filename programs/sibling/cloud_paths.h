#pragma once

#include <QMap>
#include <QString>

/// Puts the ids of the cloud file that "path" names, a path in the person's documents such as "Reports/a.docx" or a
/// file of the cloud drive on this computer, into the arguments, as a module that knows the file would. Arguments
/// without "path" stay as they are. False, with a message on standard error, when there is no such file.
bool resolveCloudPath(QMap<QString, QString>& arguments);
