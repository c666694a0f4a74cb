#pragma once

#include "platform/ui/widgets/delay_init.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;

/// A small frameless top-level window whose content sits inside a band painted as a soft shadow. The subclass makes
/// the content in createContentWidget() on the first show; the window then takes the content's size plus the band,
/// and cuts the content to rounded corners.
class NarvBoxShadowWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit NarvBoxShadowWidget(QWidget* parent = nullptr);

    /// The shadow band's width, in pixels of the screen.
    void setShadowMargin(int margin);
    int shadowMargin() const { return m_shadowMargin; }
    void setBorderRadius(int radius);
    int borderRadius() const { return m_borderRadius; }
    void resizeContent(const QSize& size);

    /// Moves the window back onto the work area of its screen, left and top edges first.
    void keepInsideScreen();
    void moveToScreenCenter();

public slots:
    void onResetContentMask();

signals:
    /// After the first show has made the content.
    void initFinish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void delayInit() override;

    /// Created with this widget as its parent.
    virtual QWidget* createContentWidget() = 0;

    QWidget* content() const { return m_content; }

private:
    void updateWindowMask();

    int m_shadowMargin = 0;
    int m_borderRadius = 0;
    QRect m_contentRect;
    QPointer<QWidget> m_content;
    QPointer<QHBoxLayout> m_contentLayout;
};
