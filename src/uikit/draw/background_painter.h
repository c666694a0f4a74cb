#pragma once

#include "uikit/draw/draw_helper.h"

namespace PyraLiteUi::KDrawHelper {

/// The painting behind drawBackGround, without its gates and its cache. Changes the painter's pen and brush.
void paintBackGround(QPainter* painter, const QRect& rect, const QString& className, const QStyleOption& option,
                     const KDrawBackGroundExArgs& args);

} // namespace PyraLiteUi::KDrawHelper
