#pragma once

#include <QObject>

class QWidget;

/// Lets a frameless window be resized by its edges, whatever widget lies there. The window manager does the resizing.
class KEdgeResizer : public QObject
{
    Q_OBJECT

public:
    /// Becomes a child of \a window.
    explicit KEdgeResizer(QWidget* window);
    ~KEdgeResizer() override;

    /// None while the window is maximised, and none along which its size is fixed.
    Qt::Edges edgesAt(const QPoint& position) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchNativeWindow();
    void showCursorFor(Qt::Edges edges);

    QWidget* m_window;
    Qt::Edges m_hoveredEdges;
};
