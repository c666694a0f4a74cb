#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainterPath>

class QFileInfo;
class QWidget;

/// Lookups in the process's current skin, whoever set it up. Without a skin each gives its default or a null icon.
namespace KDrawHelper {

inline const QString Prop_Background = QStringLiteral("background");
inline const QString Prop_Border = QStringLiteral("border");
inline const QString Prop_BorderRadius = QStringLiteral("borderRadius");
inline const QString Prop_BorderWidth = QStringLiteral("borderWidth");
inline const QString Prop_RoundFlags = QStringLiteral("roundFlags");
inline const QString Prop_Text = QStringLiteral("text");
inline const QString Prop_Title = QStringLiteral("title");

enum RoundFlag {
    RoundNone = 0,
    RoundTopLeft = 1,
    RoundTopRight = 2,
    RoundBottomLeft = 4,
    RoundBottomRight = 8,
    RoundAll = 15,
};

QColor getColorFromTheme(const QString& className, const QString& property, const QColor& fallback = {});
QImage getImageFromTheme(const QString& className, const QString& property, const QImage& fallback = {});

/// \a names is one name, or the variants "normal;active;selected;disabled".
QIcon loadIcon(const QString& names);
QIcon loadIcon(const QFileInfo& file);
/// Null for a suffix of no known kind.
QIcon loadFileIconBySuffix(const QString& suffix);
/// \a type is a kind of KFileIconProvider, such as "pdf".
QIcon loadFileIconByType(const QString& type);

/// The outline of \a rect along its outer edges, with the corners of \a roundFlags rounded.
QPainterPath getBoundPath(const QRect& rect, int radius, int roundFlags);

/// Names a window's surface and has the window repainted when the skin changes.
void regUISurface(QWidget* window, const QString& name);

} // namespace KDrawHelper
