/*
 * Looks up enumerator names in Qt's meta-object data, so renaming an enumerator changes the text
 * handled here.
 */
#include "features/conflict/conflict_defs.h"

#include <QMetaEnum>

namespace KFileConflictDlgDef {

int dlgTypeFromName(const QString& name)
{
    static const QMetaEnum types = QMetaEnum::fromType<DlgType>();
    bool known = false;
    const int value = types.keyToValue(name.toLatin1().constData(), &known);
    return known ? value : -1;
}

QString openWayName(int value)
{
    static const QMetaEnum ways = QMetaEnum::fromType<OpenWay>();
    // An unknown value gives a null key, hence an empty string.
    return QString::fromLatin1(ways.valueToKey(value));
}

} // namespace KFileConflictDlgDef
