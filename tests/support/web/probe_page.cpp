/*
 * Locates the probe page among the test programs' files and copies it, with its neighbours, to
 * another folder.
 */
#include "support/web/probe_page.h"

#include "support/base/files.h"
#include "support/base/runner.h"

namespace test {

QString probePage()
{
    return QDir::cleanPath(testProgram("pages/probe/index.html"));
}

QString copyProbePage(const QDir& folder)
{
    // The page needs the files beside it; subfolders are not copied.
    for (const QFileInfo& file : QFileInfo(probePage()).dir().entryInfoList(QDir::Files))
        writeFile(folder.filePath(file.fileName()), readFile(file.filePath()));
    return folder.filePath("index.html");
}

} // namespace test
