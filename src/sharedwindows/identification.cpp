/*
 * Turns a window request into a variant and back, with the window type sent by name and the parent
 * widget as a native window number.
 */
#include "sharedwindows/identification.h"

#include "sharedwindows/wire/variant_object.h"

KVariantObject KSharedWindowIdentification::toVariant() const
{
    KVariantObject value{
        {"handlerName", handlerName},
        {"windowTypeName", windowTypeToName(windowType)},
        {"argumentMap", argumentMap},
    };
    // The number passes through int and back to quint32 unchanged: 4294967295 travels as -1.
    if (parentWidget)
        value.insert("parentWidget", int(nativeWindowId(*parentWidget)));
    return value;
}

KSharedWindowIdentification KSharedWindowIdentification::fromVariant(const KVariantObject& value)
{
    return {
        .handlerName = value.value("handlerName").toString(),
        .parentWidget = QWidget::find(quint32(value.value("parentWidget").toInt())),
        .argumentMap = value.value("argumentMap").toStringMap(),
        .windowType = KSharedWindowType::windowTypeFromName(value.value("windowTypeName").toString()),
    };
}

quint32 nativeWindowId(const QWidget& widget)
{
    // internalWinId() is 0 for a widget without a native window; its top-level window then stands
    // in.
    return quint32(widget.internalWinId() ? widget.internalWinId() : widget.window()->winId());
}
