#pragma once

#include <QIcon>
#include <QWidget>

class KBlingBlingButton;
class QCheckBox;
class QHBoxLayout;
class QLabel;

/// One tile of a guide card's platform row.
struct KPlatformInfo
{
    bool clickable = false;
    int id = 0;
    QIcon icon;
    QString caption;
    QSize iconSize;
    QSize tileSize;
};

/// A platform tile: an icon over a caption. A clickable tile reports its id when clicked.
class KPlatformWidget : public QWidget
{
    Q_OBJECT

public:
    KPlatformWidget(const KPlatformInfo& info, QWidget* parent = nullptr);

    int id() const { return m_id; }
    bool isClickable() const { return m_clickable; }

signals:
    void clicked(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_clickable;
    int m_id;
    QIcon m_icon;
    QString m_caption;
    QSize m_iconSize;
};

/// The card of a guide: title, subtitle and logo above, an optional check box and the guide button, and a row of
/// platform tiles below. Its look comes from the theme class of its class name.
class NarvBoxGuideWidget : public QWidget
{
    Q_OBJECT

public:
    NarvBoxGuideWidget(QWidget* parent, bool closable, bool withRoamingCheckBox);

    virtual void updateStyle();
    void addPlatformWidgets(int spacing, const QList<KPlatformInfo>& platforms);
    void setLogo(const QIcon& icon, const QSize& size);

    QCheckBox* roamingCheckBox() const { return m_roamingCheckBox; }
    QString title() const;
    KBlingBlingButton* guideButton() const { return m_guideButton; }

public slots:
    virtual void onCloseBtnClick();
    virtual void onOKBtnClick();
    virtual void onPlatformWidgetClicked(int id);

protected:
    void paintEvent(QPaintEvent* event) override;

    QLabel* m_titleLabel;
    QLabel* m_subtitleLabel;

private:
    bool m_closable;
    QLabel* m_logoLabel;
    QLabel* m_firstCaption;
    QLabel* m_secondCaption;
    QLabel* m_descriptionLabel;
    QWidget* m_topArea;
    QWidget* m_bottomArea;
    QHBoxLayout* m_platformRow;
    KBlingBlingButton* m_guideButton;
    QCheckBox* m_roamingCheckBox = nullptr;
};
