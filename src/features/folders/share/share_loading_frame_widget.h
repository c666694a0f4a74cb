#pragma once

#include "uikit/widgets/loading_frame_widget.h"

/// The outline of the share page, shown while the page loads: a list of kinds on the left, the shares on the right.
class KShareLoadingFrameWidget : public NarvBoxLoadingFrameWidget
{
    Q_OBJECT

public:
    using NarvBoxLoadingFrameWidget::NarvBoxLoadingFrameWidget;
    ~KShareLoadingFrameWidget() override;

protected:
    void delayInit() override;
};
