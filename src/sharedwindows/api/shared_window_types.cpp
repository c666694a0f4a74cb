#include "sharedwindows/api/shared_window_types.h"

#include <QMetaEnum>

namespace KSharedWindowType {

QString windowTypeToName(WindowType type)
{
    return QString::fromLatin1(QMetaEnum::fromType<WindowType>().valueToKey(type));
}

WindowType windowTypeFromName(const QString& name)
{
    return WindowType(QMetaEnum::fromType<WindowType>().keyToValue(name.toLatin1()));
}

} // namespace KSharedWindowType
