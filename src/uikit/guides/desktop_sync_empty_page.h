#pragma once

#include <QWidget>

/// What desktop sync shows while the desktop holds no files: a picture, and what syncing the desktop does.
class NarvBoxDesktopSyncEmptyGuideWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxDesktopSyncEmptyGuideWidget(QWidget* parent = nullptr);
};
