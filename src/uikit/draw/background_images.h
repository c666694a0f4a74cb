#pragma once

#include "uikit/draw/draw_helper.h"

namespace PyraLiteUi::KDrawHelper {

/// Draws the image "bgImage" of a class and, if it has one, "bgImage_1" to "bgImage_9" over it. Each layer is placed
/// by its hints "img_repeatmode_<layer>" and "img_position_<layer>".
void drawBgImages(QPainter* painter, const QRect& rect, const QString& className, const QStyleOption& option,
                  const KDrawBackGroundExArgs& args);

} // namespace PyraLiteUi::KDrawHelper
