/*
 * Paints a theme class's background, through a pixmap cache where it can. drawBackGround drops
 * classes that have nothing to draw, drawCached looks up or renders a picture, and whatever it
 * declines is painted straight onto the target. Both ways end in paintBackGround, so a change
 * there shows in cached and direct drawing alike.
 */
#include "platform/runtime/perf_proxy.h"
#include "uikit/draw/background_cache.h"
#include "uikit/draw/background_painter.h"

#include <QPainter>
#include <QScopeGuard>

namespace PyraLiteUi::KDrawHelper {
namespace {

// The log entry ends when the returned guard is destroyed, so callers must keep it in a named
// variable. Nested guards close in reverse order.
[[nodiscard]] auto measure(const char* label)
{
    if (PerfProxy::g_perfToolEnabled)
        PerfProxy::PerfLogBegin(label);
    return qScopeGuard([] {
        if (PerfProxy::g_perfToolEnabled)
            PerfProxy::PerfLogEnd();
    });
}

QPixmap renderPicture(const QPainter* target, const QSize& size, const QString& className, const QStyleOption& option,
                      const KDrawBackGroundExArgs& args)
{
    // The pixmap is sized in device pixels and then told its ratio, so painting stays in logical
    // coordinates: 100x30 at ratio 1.5 makes 150x45 pixels.
    const double ratio = target->device()->devicePixelRatioF();
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, which would show wherever the background leaves pixels
    // untouched.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(target->renderHints());
    paintBackGround(&painter, {{0, 0}, size}, className, option, args);
    return picture;
}

/// False when the background has to be painted directly.
bool drawCached(QPainter* painter, const QRect& rect, const QString& className, const QStyleOption& option,
                const KDrawBackGroundExArgs& args)
{
    const auto matching = measure("DrawBackgroundMatchingCondition");
    if (!KDrawHelperCache::isCacheable(rect, className, args))
        return false;

    KDrawHelperCache* cache = KDrawHelperCache::instance();
    const auto key = KDrawHelperCache::makeKey(rect, className, option, args);
    QPixmap picture = cache->find(key);
    const auto drawing = measure(picture.isNull() ? "DrawBackgroundNoneUseCache" : "DrawBackgroundUseCache");
    if (picture.isNull()) {
        // A class that is due for redrawing soon is not worth storing; false sends the caller to
        // direct painting.
        if (cache->isRedrawnSoon(className))
            return false;
        const auto adding = measure("DrawBackgroundAddCache");
        picture = renderPicture(painter, rect.size(), className, option, args);
        cache->insert(key, picture);
    }
    painter->drawPixmap(rect, picture);
    return true;
}

} // namespace

void drawBackGround(QPainter* painter, const QRect& rect, const QString& className, const QStyleOption& option,
                    const KDrawBackGroundExArgs& args)
{
    const auto whole = measure("PyraLiteUi::KDrawHelper::drawBackGround");
    // The hint falls back to 0, so a class without it is drawn.
    if (!hasThemeClass(className) || getHintFromTheme(className, "disableDrawBackground") == 1)
        return;
    if (!drawCached(painter, rect, className, option, args))
        paintBackGround(painter, rect, className, option, args);
}

} // namespace PyraLiteUi::KDrawHelper
