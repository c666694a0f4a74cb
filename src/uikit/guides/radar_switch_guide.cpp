#include "uikit/guides/radar_switch_guide.h"

#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/guides/guide_look.h"
#include "uikit/widgets/bling_button.h"

#include <QLabel>
#include <QVBoxLayout>

NarvBoxFileRadarSwitchGuideWidget::NarvBoxFileRadarSwitchGuideWidget(QWidget* parent)
    : NarvBoxEasyGuideWidget(parent)
    , m_button(new KBlingBlingButton(this))
{
    const QString themeClass = metaObject()->className();
    narvbox::guides::applyBackground(this);
    narvbox::guides::applyText(titleLabel(), themeClass, "text-title", true);
    narvbox::guides::applyText(textLabel(), themeClass, "text-sub-title", true);

    QLabel* picture = pictureLabel();
    picture->setFixedSize(px(160, 160));
    picture->setPixmap(PyraLiteUi::KDrawHelper::loadIcon("recent_file_empty").pixmap(picture->size()));
    textLabel()->setText(tr("Use file radar, local files are clear at a glance"));

    m_button->setStyleName("NarvBoxRecentFileRoamingGuideWidget-GuideButton");
    m_button->setFixedSize(px(140, 32));
    m_button->setEnabled(true);
    connect(m_button, &QPushButton::clicked, this, &NarvBoxFileRadarSwitchGuideWidget::onBtnClicked);
    // A new guide names no radar, so its title says nothing of one; the button says what it does.
    titleLabel()->clear();
    m_button->setText(tr("Turn on file radar"));

    QVBoxLayout* layout = guideLayout();
    layout->insertSpacing(1, px(-26));
    // The empty title still holds its line: this leaves the text a clear gap below the drawing.
    layout->insertSpacing(3, px(-16));
    layout->insertSpacing(5, px(6));
    layout->insertSpacing(7, px(26));
    layout->insertWidget(8, m_button, 0, Qt::AlignHCenter);
}

void NarvBoxFileRadarSwitchGuideWidget::onBtnClicked()
{
    emit guidBtnClicked(m_radarType);
}
