#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

/// Frames a frameless window, its host: a hairline along the host's edge and, where there is a compositor, a shadow
/// around it. The shadow is this widget, a window that follows the host and takes no input.
class KLiteShadowBorder : public QWidget
{
    Q_OBJECT

public:
    /// Becomes a child of \a host. \a resizable lets the host be resized by its edges; \a width is the shadow's, in
    /// 96-dpi pixels.
    explicit KLiteShadowBorder(QWidget* host, bool resizable = false, int width = 10);
    ~KLiteShadowBorder() override;

    QWidget* host() const { return parentWidget(); }
    /// The host's offset inside this widget.
    int borderThickness() const { return m_thickness; }

    /// The host's corner radius, in pixels of the screen.
    int radius() const { return m_radius; }
    void setRadius(int radius);

    /// Whether a maximised host loses its frame, as it does by default.
    void setNeedCheckWinState(bool check);
    /// Brings the frame back after the host was restored.
    void notifyRestoredWinState();

protected:
    void setBorderThickness(int thickness);
    /// An invalid colour leaves the hairline out where a compositor draws the shadow.
    void setOutlineColor(const QColor& color);
    /// Whether the host's corners must be cut off: a translucent host's would be black without a compositor.
    virtual bool masksHost() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Outline;

    void followHost();

    QPointer<Outline> m_outline;
    int m_thickness;
    int m_radius = 0;
    bool m_checksWindowState = true;
    bool m_hostMasked = false;
};

/// A shadow border that also makes its host frameless, rounds its corners and paints its background.
class KLiteShadowBorderToFramelessWindow : public KLiteShadowBorder
{
    Q_OBJECT

public:
    using HostPainter = std::function<void(QPainter* painter, const QRect& rect, int radius)>;

    /// \a thickness and \a radius are in pixels of the screen.
    KLiteShadowBorderToFramelessWindow(QWidget* host, bool resizable, int thickness, int radius);

    /// Whether to draw the hairline, and its colour.
    void setDrawPrimitive(bool draw, const QColor& color);
    /// \a painter runs ahead of the host's own painting.
    void registerHostPaintMethod(HostPainter painter, bool antialiased);

protected:
    bool masksHost() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HostPainter m_hostPainter;
    bool m_antialiased = false;
};
