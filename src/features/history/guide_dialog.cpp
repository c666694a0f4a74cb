/*
 * Offers the membership upgrade when a person wants to save or restore an older version, in a
 * frameless window that draws its own border. The arguments are only stored on arrival;
 * showEvent() turns them into the title, the tooltip, the window name and a usage event, so they
 * have to be set before show(). The upgrade button sends the request for the offer, reports the
 * click with the same position and hides the window.
 */
#include "features/history/guide_dialog.h"

#include "core/helpers/widgets.h"
#include "core/usage_event.h"
#include "features/history/history_js_obj.h"
#include "features/history/restore_dialog.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/shadow_border.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/resource_loader.h"
#include "uikit/widgets/flat_button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

NarvBoxHistoryVersionGuideDlg::NarvBoxHistoryVersionGuideDlg(int callFrom, QWidget* parent,
                                                             const QVariantMap& arguments)
    : KSharedWindowsDlgBase(callFrom, parent, arguments)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(px(420, 158));
}

void NarvBoxHistoryVersionGuideDlg::initByArguments(const QMap<QString, QString>& arguments)
{
    // A missing number reads as 0, which means Save for the type and a title without days for
    // limitFreeConfig. Nothing on screen changes here.
    m_entrance = arguments.value("entrance");
    m_type = arguments.value("type").toInt();
    m_limitFreeConfig = arguments.value("limitFreeConfig").toInt();
}

QString NarvBoxHistoryVersionGuideDlg::titleText() const
{
    // Save with 30 gives "Save 30 days old version as member privilege", and 0 gives the wording
    // without days. Any type but Save gets the restore wording.
    if (m_type == Save) {
        return m_limitFreeConfig != 0 ? tr("Save %1 days old version as member privilege").arg(m_limitFreeConfig)
                                      : tr("Save the historical version as a member privilege");
    }
    return m_limitFreeConfig != 0 ? tr("Restore %1 days old version as member privilege").arg(m_limitFreeConfig)
                                  : tr("Restore historical versions as member privileges");
}

void NarvBoxHistoryVersionGuideDlg::initUi()
{
    const QString themeClass = metaObject()->className();
    narvbox::NarvBoxHelper::setPaletteColor(
        this, QPalette::Window,
        PyraLiteUi::KDrawHelper::getColorFromTheme(themeClass, ::KDrawHelper::Prop_Background, Qt::white));
    new KLiteShadowBorder(this, false, 10);
    setAttribute(Qt::WA_ShowModal, parentWidget() != nullptr);
    // close() would destroy the object, and KHistoryDialog keeps a pointer to it in m_guideDialog,
    // so the slots here call hide() instead.
    setAttribute(Qt::WA_DeleteOnClose);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setTextFormat(Qt::PlainText);
    // The label takes the width that the row leaves, whatever its text asks for; showEvent()
    // shortens the text to fit.
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont titleFont("Microsoft YaHei UI");
    titleFont.setPixelSize(px(20));
    m_titleLabel->setFont(titleFont);
    narvbox::NarvBoxHelper::setPaletteColor(
        m_titleLabel, QPalette::WindowText,
        PyraLiteUi::KDrawHelper::getColorFromTheme(themeClass, ::KDrawHelper::Prop_Title, QColor("#0C0F17")));
    auto* text = new QLabel(tr("Upgrade member can save or restore all historical version content"), this);
    text->setWordWrap(true);
    QFont textFont("Microsoft YaHei UI");
    textFont.setPixelSize(px(14));
    text->setFont(textFont);
    narvbox::NarvBoxHelper::setPaletteColor(
        text, QPalette::WindowText,
        PyraLiteUi::KDrawHelper::getColorFromTheme(themeClass, QStringLiteral("content"), QColor("#444E63")));

    auto* upgrade = historyDialogButton(this, tr("Upgrade membership"), HistoryButtonLook::Membership, px(102, 30));
    upgrade->setIcon(NarvBoxResourceLoader::loadIcon("upgrade_vip;upgrade_vip;upgrade_vip"));
    upgrade->setIconSize(px(16, 16));
    // A translation longer than the button widens it, as far as the row beside Cancel has room.
    const int room = width() - px(24 + 24 + 80 + 12);
    // With px() at a factor of 1, room is 420 - 140 = 280 and the button is asked for at 102. A
    // hint of 90 plus 20 for padding gives 110, a hint of 70 stays at 102 and one of 300 stops at
    // 280. clamp() needs its lower bound not to exceed the upper, which a narrower dialog could
    // break.
    upgrade->setFixedWidth(std::clamp(upgrade->sizeHint().width() + px(2 * 10), upgrade->width(), room));
    connect(upgrade, &NarvBoxFlatButton::clicked, this, &NarvBoxHistoryVersionGuideDlg::onBtnOkClicked);
    auto* cancel = historyDialogButton(this, tr("Cancel"), HistoryButtonLook::Plain, px(80, 30));
    connect(cancel, &NarvBoxFlatButton::clicked, this, &NarvBoxHistoryVersionGuideDlg::onBtnCancelClicked);
    auto* close = historyCloseButton(this);
    connect(close, &NarvBoxFlatButton::clicked, this, &NarvBoxHistoryVersionGuideDlg::onBtnCloseClicked);

    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(px(24, 18, 24, 0));
    titleRow->setSpacing(0);
    titleRow->addWidget(m_titleLabel, 1);
    titleRow->addWidget(close);
    auto* textBlock = new QVBoxLayout;
    textBlock->setContentsMargins(px(24, 0, 24, 0));
    textBlock->addWidget(text);
    textBlock->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(px(24, 0, 24, 24));
    buttons->setSpacing(0);
    buttons->addStretch();
    buttons->addWidget(upgrade);
    buttons->addSpacing(px(12));
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(titleRow);
    layout->addSpacing(px(12));
    layout->addLayout(textBlock);
    layout->addSpacing(px(24));
    layout->addLayout(buttons);
    layout->addStretch();
}

void NarvBoxHistoryVersionGuideDlg::showEvent(QShowEvent* event)
{
    KSharedWindowsDlgBase::showEvent(event);
    if (m_titleLabel) {
        // A long title in a translation still leaves room for the close button.
        const int room = width() - px(24 + 24 + 16 + 8);
        // At a factor of 1, room is 420 - 72 = 348. The tooltip keeps the whole title for when
        // this one is cut.
        m_titleLabel->setText(m_titleLabel->fontMetrics().elidedText(titleText(), Qt::ElideRight, room));
        m_titleLabel->setToolTip(titleText());
    }
    // A screen reader tells the person which window it is by its name.
    setWindowTitle(titleText());
    // The position here follows the kind alone; upgradePosition() also looks at the entrance.
    narvbox::postUsageEvent("cloud_clientfunctions_history_vip_show",
                            {{"position", m_type != Save ? "bullet_vip_recover" : "bullet_vip_save"},
                             {"usertype", history::historyUserType()},
                             {"entrance", m_entrance}});
}

QString NarvBoxHistoryVersionGuideDlg::upgradePosition() const
{
    // Any other number has no place name, and the offer and the click event then carry an empty
    // position.
    if (m_type != Save && m_type != Restore)
        return {};
    // The start page's own entrances count apart from the history's.
    if (m_entrance.startsWith(QLatin1String("kstartpage")))
        return m_type == Save ? "frame_save_bt" : "frame_recover_bt";
    return m_type == Save ? "bullet_vip_save" : "bullet_vip_recover";
}

void NarvBoxHistoryVersionGuideDlg::onBtnOkClicked()
{
    // Taken once, so that the offer and the click event name the same place.
    const QString position = upgradePosition();
    history::historyShowUpgradeVip(
        QStringLiteral("pc_cloud_version&payconfig=pc_vip&position=%1&component=%2").arg(position, m_entrance), {});
    narvbox::postUsageEvent(
        "cloud_clientfunctions_history_vip_click",
        {{"position", position}, {"usertype", history::historyUserType()}, {"entrance", m_entrance}});
    hide();
}

void NarvBoxHistoryVersionGuideDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        event->accept();
        return;
    }
    KSharedWindowsDlgBase::keyPressEvent(event);
}

void NarvBoxHistoryVersionGuideDlg::paintEvent(QPaintEvent*)
{
    const QString themeClass = metaObject()->className();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        PyraLiteUi::KDrawHelper::getColorFromTheme(themeClass, ::KDrawHelper::Prop_Border, QColor(38, 46, 62, 38)));
    const int radius = px(PyraLiteUi::KDrawHelper::getHintFromTheme(themeClass, ::KDrawHelper::Prop_BorderRadius, 2));
    // A one-pixel pen is centred on its path, so the path lies half a pixel inside. For 420 by 158
    // it runs from 0.5 to 419.5 across and from 0.5 to 157.5 down, and the line fills the
    // outermost pixels uncut. No brush is set, so the palette background stays visible.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
