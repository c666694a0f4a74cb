#pragma once

#include <QStringList>

class QMimeData;

// Files and cloud items on the clipboard, for the pages that copy and paste them. Local files travel as a list of
// file addresses, which file managers read; cloud items and the intended effect in types of our own.
namespace narvbox::NarvBoxHelper {

inline const QString cloudIdsMimeType = QStringLiteral("application/x-narvbox-cloud-ids");
/// Four bytes, little-endian: 1 copy, 0x2000001 move, 0x1000001 cloud items without a move.
inline const QString dropEffectMimeType = QStringLiteral("application/x-narvbox-drop-effect");

enum DropEffect : quint32 { Copy = 1, Move = 0x2000001, CloudCopy = 0x1000001 };

/// With \a dropListOnly, whether local files can be pasted; else also cloud items.
bool clipboardHasFiles(bool dropListOnly);
/// False when both lists are empty.
bool copyFilesToClipboard(const QStringList& cloudIds, const QStringList& localPaths, bool isMove);

/// What copyFilesToClipboard() puts on the clipboard.
QMimeData* fileMimeData(const QStringList& cloudIds, const QStringList& localPaths, bool isMove);

} // namespace narvbox::NarvBoxHelper
