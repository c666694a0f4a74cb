#pragma once

#include <QLabel>

/// A short note that shows for a moment over a window, or in the middle of the screen, and then goes by itself.
class KLiteToastWidget : public QLabel
{
    Q_OBJECT

public:
    static constexpr int kShownMs = 2000;

    /// Over \a parent when there is one. The note lives on after the window that asked for it has gone.
    static KLiteToastWidget* showTip(QWidget* parent, const QString& text);

private:
    KLiteToastWidget(const QString& text, QWidget* over);
};
