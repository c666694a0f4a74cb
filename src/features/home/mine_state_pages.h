#pragma once

#include "platform/ui/widgets/delay_init.h"

/// What the home tab shows while its page loads.
class KNewMineLoadingWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    using KLiteUiDelayInit::KLiteUiDelayInit;

protected:
    void delayInit() override;
};

/// What the home tab shows when its page cannot be shown, with a button that loads it again.
class KNewMineErrorWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    using KLiteUiDelayInit::KLiteUiDelayInit;

signals:
    /// The person asks to try again.
    void sigLoginBtnClicked();

protected:
    void delayInit() override;
};
