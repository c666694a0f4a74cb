/*
 * Lays out a guide page whose picture and labels stay empty here, for derived classes to fill
 * through the protected accessors.
 */
#include "uikit/guides/easy_guide.h"

#include "platform/ui/lite_style.h"
#include "uikit/guides/guide_look.h"

#include <QLabel>
#include <QVBoxLayout>

NarvBoxEasyGuideWidget::NarvBoxEasyGuideWidget(QWidget* parent)
    : QWidget(parent)
    , m_picture(new QLabel(this))
    , m_title(new QLabel(this))
    , m_text(new QLabel(this))
    , m_layout(new QVBoxLayout(this))
{
    narvbox::guides::applyBackground(this);
    // During this constructor the name is still the base's, so a derived class applies its own
    // look again.
    const QString themeClass = metaObject()->className();
    m_picture->setFixedSize(px(140, 120));
    m_title->setFixedHeight(px(18));
    narvbox::guides::applyText(m_title, themeClass, "text-title", true);
    m_text->setFixedHeight(px(15));
    narvbox::guides::applyText(m_text, themeClass, "text-sub-title", true);

    m_layout->setSpacing(0);
    // Derived classes insert by index: 0 stretch, 1 picture, 2 title, 3 text, 4 stretch.
    m_layout->addStretch();
    m_layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_title, 0, Qt::AlignHCenter);
    m_layout->addWidget(m_text, 0, Qt::AlignHCenter);
    m_layout->addStretch();
}
