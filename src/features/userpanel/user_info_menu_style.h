#pragma once

#include "platform/ui/lite_style.h"

/// The style of the personal user menu: a thin panel frame around its rows.
class KNarvBoxUserInfoMenuStyle : public KLiteStyle
{
    Q_OBJECT

public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};
