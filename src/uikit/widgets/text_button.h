#pragma once

#include <QAbstractButton>

class QStyleOptionButton;

/// A caption-only button drawn from the theme class named like its class. Held down or checked, it looks pressed.
class KTextButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit KTextButton(QWidget* parent = nullptr);

    void setAlignment(Qt::Alignment alignment);
    /// The distance kept from the side that the caption is aligned to; ignored where it leaves no room.
    void setIndent(int indent);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

    virtual void drawText(QPainter* painter, const QStyleOptionButton& option) const;
    virtual void initStyleOption(QStyleOptionButton* option) const;

    QString className() const { return metaObject()->className(); }

private:
    QFont themeFont() const;

    Qt::Alignment m_alignment = Qt::AlignCenter;
    int m_indent = 0;
};
