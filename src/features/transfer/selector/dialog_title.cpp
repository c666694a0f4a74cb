/*
 * Turns a request into the selector's window title in two steps: the operation code picks an
 * English source text, and the translator then looks that text up. Operations that share a title
 * share a case, and the caller has to tell a missing value from an empty string.
 */
#include "features/transfer/selector/dialog_title.h"

#include <QCoreApplication>

namespace folderselector {

namespace {

// The titles are the dialog's texts, translated as its class's.
constexpr char kContext[] = "NarvboxFolderSelectorDialog";

// Marks each text for the translation tools and returns it untranslated, since the lookup happens
// in dialogTitle().
const char* titleSource(int operation)
{
    using Info = OperationDataInfo;
    switch (operation) {
    case Info::SaveAs:
        return QT_TRANSLATE_NOOP("NarvboxFolderSelectorDialog", "SaveAs");
    case Info::MoveTo:
    case Info::MoveFromCollection:
        return QT_TRANSLATE_NOOP("NarvboxFolderSelectorDialog", "Move To");
    case Info::CopyTo:
        return QT_TRANSLATE_NOOP("NarvboxFolderSelectorDialog", "Copy To");
    case Info::UploadFiles:
    case Info::UploadFile:
    case Info::UploadItem:
        return QT_TRANSLATE_NOOP("NarvboxFolderSelectorDialog", "Upload To");
    case Info::SendTo:
        return QT_TRANSLATE_NOOP("NarvboxFolderSelectorDialog", "Send To");
    case Info::SyncTo:
        return QT_TRANSLATE_NOOP("NarvboxFolderSelectorDialog", "Sync To");
    default:
        return nullptr;
    }
}

} // namespace

std::optional<QString> dialogTitle(const OperationDataInfo& request)
{
    if (!request.isValid())
        return std::nullopt;
    // SelectFile, for example, is valid without files but has no case above, so the source is null
    // and the title becomes an empty string, not nullopt.
    const char* source = titleSource(request.operation);
    return source ? QCoreApplication::translate(kContext, source) : QString();
}

} // namespace folderselector
