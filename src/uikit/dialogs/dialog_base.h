#pragma once

#include "platform/ui/widgets/delay_init.h"
#include "platform/ui/widgets/shadow_border.h"

#include <QDialog>

#include <array>
#include <optional>

/// The drawn shadow of a KNarvBoxDialogBase. It also smooths the dialog's cut corners, painting over them in up to
/// four colours: those of the dialog's background at each corner.
class KNarvBoxDlgShadowBorder : public KLiteShadowBorder
{
    Q_OBJECT

public:
    enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    using Colors = std::array<QColor, 4>;

    explicit KNarvBoxDlgShadowBorder(QWidget* host);

    void setCornerColors(const Colors& colors);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Colors m_colors;
};

/// The base of frameless dialogs that are not application windows. The subclass builds its content in initContent()
/// on the first show. The dialog moves when dragged by any part that does not take the mouse itself, has rounded
/// corners and a drawn shadow, and remembers its size under geometrySettingsKey().
class KNarvBoxDialogBase : public KLiteUiDelayInit<QDialog>
{
    Q_OBJECT

public:
    explicit KNarvBoxDialogBase(QWidget* parent = nullptr, bool rememberGeometry = false);

    /// In pixels of the screen; a negative radius counts as 0.
    void setBorderRadius(int radius);
    int borderRadius() const { return m_borderRadius; }
    void setMovable(bool movable) { m_movable = movable; }
    /// The dialog's background colour at each corner.
    void setBorderColors(const QColor& topLeft, const QColor& topRight, const QColor& bottomLeft,
                         const QColor& bottomRight);

    /// Shows the dialog with its saved size and maximised state. A dialog that would lie off the work area is
    /// centred on the screen.
    void showWithSavedGeometry();

    static void showAndActivate(QWidget* window);
    /// Raises the window and gives it the keyboard, also while another program has it.
    static void bringToFront(QWidget* window);

public slots:
    void onCloseDialog();

signals:
    void sigAboutToShow();
    void sigAboutToHide();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void delayInit() override;

    /// Builds the layout, size, radius, colours and children.
    virtual void initContent() = 0;
    /// The settings group of the dialog's geometry; empty, as by default, keeps nothing.
    virtual QString geometrySettingsKey() const { return {}; }

    KNarvBoxDlgShadowBorder* shadowBorder() const { return m_shadowBorder; }

private:
    bool keepsGeometry() const { return m_rememberGeometry && !geometrySettingsKey().isEmpty(); }
    void updateWindowMask();
    void saveWindowGeometry();
    void restoreWindowGeometry();

    bool m_movable = true;
    bool m_dragging = false;
    int m_borderRadius = 0;
    QPoint m_dragOffset;
    KNarvBoxDlgShadowBorder* m_shadowBorder = nullptr;
    std::optional<KNarvBoxDlgShadowBorder::Colors> m_pendingColors;
    const bool m_rememberGeometry;
};
