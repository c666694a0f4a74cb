#pragma once

#include "sharedwindows/api/shared_window_types.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

class KVariantObject;

/// One request for a shared window, in a form that can go to another process and back.
struct KSharedWindowIdentification
{
    QString handlerName;
    /// Arrives as null in every process but its own.
    QPointer<QWidget> parentWidget;
    QMap<QString, QString> argumentMap;
    KSharedWindowType::WindowType windowType = KSharedWindowType::KSharedWindowType_None;

    bool isValid() const { return isSharedWindow(windowType); }
    /// There is one window of a type, so the type alone says which window is meant.
    bool operator==(const KSharedWindowIdentification& other) const { return windowType == other.windowType; }

    KVariantObject toVariant() const;
    static KSharedWindowIdentification fromVariant(const KVariantObject& value);
};

Q_DECLARE_METATYPE(KSharedWindowIdentification)

/// The native window that \a widget lies in, as both protocols carry it. Unlike QWidget::winId(), this does not give
/// a child widget a native window of its own.
quint32 nativeWindowId(const QWidget& widget);
