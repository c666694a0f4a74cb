#pragma once

#include <QDialog>

class NarvBoxMainWindowBase;

/// A dialog laid over the whole main window: frameless and translucent, of the window's size and at its place, painted
/// by the skin's mask for the theme class of the dialog's class name, with a content panel in its middle.
class KNarvBoxOverlayDialog : public QDialog
{
    Q_OBJECT

public:
    /// The main window that overlays follow: the core's, or else \a parent's window when it is one.
    static NarvBoxMainWindowBase* followedMainWindow(QWidget* parent);

protected:
    KNarvBoxOverlayDialog(QWidget* parent, bool modal);

    /// Centres \a panel in the overlay.
    void setPanel(QWidget* panel);
    QWidget* panel() const { return m_panel; }
    /// Whether a point of the dialog lies on the mask, outside the panel.
    bool isOnMask(const QPoint& position) const;

    /// Takes the parent's size and place and shows the overlay once it is there, so that it never flashes elsewhere.
    void showOverParent();

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followParent();
    /// Raises a shown overlay above its main window, and gives it the keyboard.
    void stayInFront();

    QWidget* m_panel = nullptr;
};
