#pragma once

#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"
#include "support/base/runner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <vector>

namespace test {

enum class Look { Normal, Hover, Pressed, Disabled, Focus, Checked };

inline QString lookName(Look look)
{
    static const char* const names[] = {"normal", "hover", "pressed", "disabled", "focus", "checked"};
    return names[int(look)];
}

/// Puts a widget into a state as a person would: the mouse over it, held down, disabled, focused by the keyboard
/// (which needs the widget's window to be shown and active) or checked.
inline void putInto(QWidget* widget, Look look)
{
    auto* button = qobject_cast<QAbstractButton*>(widget);
    widget->setAttribute(Qt::WA_UnderMouse, look == Look::Hover || look == Look::Pressed);
    widget->setEnabled(look != Look::Disabled);
    if (button) {
        button->setDown(look == Look::Pressed);
        if (look == Look::Checked) {
            button->setCheckable(true);
            button->setChecked(true);
        }
    }
    // Otherwise the window's activation hands it the focus.
    widget->setFocusPolicy(look == Look::Focus ? Qt::StrongFocus : Qt::NoFocus);
    widget->clearFocus();
    if (look == Look::Focus) {
        widget->setFocus(Qt::TabFocusReason);
        // What a press of Tab would have set.
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    }
    widget->update();
}

/// The colour of a control's face in a state: a pixel below the middle of its top edge, clear of its text, corners
/// and a border of one pixel.
inline QColor faceColour(QWidget* widget, Look look)
{
    putInto(widget, look);
    return widget->grab().toImage().pixelColor(widget->width() / 2, px(3));
}

/// Where the faces of a main button differ from the accent, hover and pressed colours of the palette, which every
/// window and page take; empty when they do not.
inline QString accentFaceFault(QWidget* button)
{
    const std::pair<Look, const char*> faces[] = {
        {Look::Normal, "accent"}, {Look::Hover, "accentHover"}, {Look::Pressed, "accentPressed"}};
    const auto* asButton = qobject_cast<QAbstractButton*>(button);
    const QString name = asButton ? asButton->text() : button->metaObject()->className();
    for (const auto& [look, role] : faces) {
        if (const QColor face = faceColour(button, look); face != zoreroz::paletteColor(role))
            return QString("%1 is %2 when %3, not %4").arg(name, face.name(), lookName(look), role);
    }
    return {};
}

/// A grid of pictures: a row for each kind of widget, a column for each state, all on a white surface.
class StateSheet
{
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;

    explicit StateSheet(QList<Look> looks)
        : m_looks(std::move(looks))
    {
    }

    /// \a factory makes the widget afresh for each state. A state that does not apply stays empty.
    void addRow(const QString& name, const Factory& factory, QList<Look> skipped = {})
    {
        QList<QPixmap> cells;
        for (const Look look : m_looks)
            cells.append(skipped.contains(look) ? QPixmap() : render(factory, look));
        m_rows.append({name, cells});
    }

    QPixmap sheet() const
    {
        const int labelWidth = px(150);
        const int gap = px(8);
        std::vector<int> widths(m_looks.size(), px(72));
        int height = px(28);
        for (const Row& row : m_rows) {
            int rowHeight = 0;
            for (int i = 0; i < row.cells.size(); ++i) {
                widths[i] = std::max(widths[i], row.cells[i].width());
                rowHeight = std::max(rowHeight, row.cells[i].height());
            }
            height += rowHeight + gap;
        }
        int width = labelWidth;
        for (const int cellWidth : widths)
            width += cellWidth + gap;

        QPixmap result(width, height);
        result.fill(QColor("#f6f7f9"));
        QPainter painter(&result);
        painter.setFont(KLiteStyle::font(11));
        painter.setPen(QColor("#646d7e"));
        int x = labelWidth;
        for (int i = 0; i < m_looks.size(); ++i) {
            painter.drawText(QRect(x, 0, widths[i], px(28)), Qt::AlignCenter, lookName(m_looks[i]));
            x += widths[i] + gap;
        }
        int y = px(28);
        for (const Row& row : m_rows) {
            int rowHeight = 0;
            for (const QPixmap& cell : row.cells)
                rowHeight = std::max(rowHeight, cell.height());
            painter.drawText(QRect(px(8), y, labelWidth - px(8), rowHeight), Qt::AlignVCenter | Qt::TextWordWrap,
                             row.name);
            x = labelWidth;
            for (int i = 0; i < row.cells.size(); ++i) {
                if (!row.cells[i].isNull())
                    painter.drawPixmap(x, y, row.cells[i]);
                x += widths[i] + gap;
            }
            y += rowHeight + gap;
        }
        return result;
    }

private:
    struct Row
    {
        QString name;
        QList<QPixmap> cells;
    };

    static QPixmap render(const Factory& factory, Look look)
    {
        QWidget host(nullptr, Qt::FramelessWindowHint);
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, Qt::white);
        host.setPalette(palette);
        auto* layout = new QHBoxLayout(&host);
        layout->setContentsMargins(px(8, 8, 8, 8));
        QWidget* widget = factory(&host);
        layout->addWidget(widget);
        host.show();
        if (look == Look::Focus) {
            host.activateWindow();
            if (!QTest::qWaitForWindowActive(&host, 5000))
                qWarning("The window of the focus state did not become active");
        }
        putInto(widget, look);
        QApplication::processEvents();
        return host.grab();
    }

    QList<Look> m_looks;
    QList<Row> m_rows;
};

} // namespace test
