#pragma once

#include <QObject>

#include <memory>

class QWidget;

/// Gives a frameless top-level widget what its frame would have given it: it can be dragged by a title strip,
/// resized at its edges and, after a drag, brought back onto its screen. The window manager does the moving and the
/// resizing where it can.
class FramelessHelper : public QObject
{
    Q_OBJECT

public:
    explicit FramelessHelper(QObject* parent = nullptr);
    ~FramelessHelper() override;

    /// Follows \a widget from now on. A helper follows one widget only: later calls change nothing.
    void activateOn(QWidget* widget);
    /// The height of the strip at the top by which the widget is dragged. 0 is ignored.
    void setTitleHeight(int height);
    void setWidgetMovable(bool movable);
    void setWidgetResizable(bool resizable);
    /// Whether a widget dragged partly off its screen's work area is moved back, its title strip in sight.
    void setKeepInScreen(bool keep);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Options;
    class FramelessWidgetData;

    std::unique_ptr<Options> m_options;
    std::unique_ptr<FramelessWidgetData> m_widgetData;
};
