/*
 * Gives menus a panel frame of two scaled pixels, leaving other metrics to KLiteStyle.
 */
#include "features/userpanel/user_info_menu_style.h"

int KNarvBoxUserInfoMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_MenuPanelWidth)
        return px(2);
    return KLiteStyle::pixelMetric(metric, option, widget);
}
