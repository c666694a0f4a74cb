#include "features/folders/share/share_loading_frame_widget.h"

namespace {

using Frame = NarvBoxLoadingFrameWidget;

struct Block
{
    void (Frame::*add)(int, int, int, int);
    /// The arguments of the function, in its order.
    int values[4];
};

const Block kBlocks[] = {
    {&Frame::addTopLeftBlock, {16, 16, 100, 20}},     {&Frame::addTopLeftBlock, {46, 16, 160, 30}},
    {&Frame::addTopLeftBlock, {86, 16, 160, 30}},     {&Frame::addTopLeftBlock, {126, 16, 160, 30}},
    {&Frame::addTopLeftBlock, {166, 16, 160, 30}},    {&Frame::addLeftStretchBlock, {192, 0, 0, 1}},
    {&Frame::addTopLeftBlock, {16, 212, 40, 40}},     {&Frame::addTopLeftBlock, {17, 263, 180, 20}},
    {&Frame::addTopLeftBlock, {45, 262, 240, 10}},    {&Frame::addTopRightBlock, {16, 70, 40, 40}},
    {&Frame::addTopRightBlock, {16, 22, 40, 40}},     {&Frame::addTopStretchBlock, {72, 212, 22, 1}},
    {&Frame::addTopStretchBlock, {93, 212, 22, 20}},  {&Frame::addTopLeftBlock, {129, 212, 120, 15}},
    {&Frame::addTopLeftBlock, {154, 212, 40, 15}},    {&Frame::addTopStretchBlock, {185, 212, 22, 30}},
    {&Frame::addTopStretchBlock, {231, 212, 22, 30}}, {&Frame::addTopStretchBlock, {277, 212, 22, 30}},
    {&Frame::addBottomLeftBlock, {73, 212, 200, 30}}, {&Frame::addBottomRightBlock, {73, 22, 80, 30}},
};

} // namespace

KShareLoadingFrameWidget::~KShareLoadingFrameWidget() = default;

void KShareLoadingFrameWidget::delayInit()
{
    setBlockRadius(2);
    setFrameMargins(0, 0, 0, 0);
    setBlockColor(QColor(198, 206, 214, 51));
    for (const auto& [add, values] : kBlocks)
        (this->*add)(values[0], values[1], values[2], values[3]);
}
