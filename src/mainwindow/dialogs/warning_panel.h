#pragma once

#include <QWidget>

class NarvBoxFlatButton;
class NarvboxCommomHeadWidget;
class QHBoxLayout;

/// The white panel of the exit and shortcut overlays: the product's head, a warning title, an explanation and a row of
/// controls at the bottom.
class KNarvBoxWarningPanel : public QWidget
{
    Q_OBJECT

public:
    enum class ButtonKind { Primary, Secondary };

    /// The head stands at the top of the panel, or fills its row when \a headAtTop is false.
    KNarvBoxWarningPanel(QWidget* owner, const QString& title, const QString& description, bool headAtTop = true);

    NarvboxCommomHeadWidget* head() const { return m_head; }
    /// The row of check box and buttons, from left to right.
    QHBoxLayout* controlRow() const { return m_controlRow; }
    /// A button at the end of the row. It takes the focus, so the last one made holds it.
    NarvBoxFlatButton* addButton(const QString& text, const QSize& size, ButtonKind kind);

    /// Widens the panel where its controls need more room than it has.
    void fitWidth();

    static QFont bodyFont();

private:
    NarvboxCommomHeadWidget* m_head;
    QHBoxLayout* m_controlRow;
};
