#include "mainwindow/header_bar.h"

#include "core/core_base.h"
#include "core/main_window_base.h"
#include "core/nc_hit_test_event.h"
#include "features/search/header_search_ctrl.h"
#include "features/userpanel/ent_user_info_menu.h"
#include "features/userpanel/recommend_widget.h"
#include "mainwindow/header/user_info_widget.h"
#include "mainwindow/header/vip_expiry_tracker.h"
#include "mainwindow/title_buttons.h"
#include "platform/runtime/product.h"
#include "platform/ui/kuiopt.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/separator_widget.h"
#include "routers/message_router.h"
#include "uikit/draw/draw_helper.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleOption>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

constexpr int kHeight = 52;
constexpr int kLogoSize = 20;
constexpr int kTitlePixelSize = 14;
/// How long the user menu waits for the pointer to come back to the user area or into the menu.
constexpr int kHoverCheckMs = 300;

} // namespace

NarvBoxHeaderBar::NarvBoxHeaderBar(QWidget* parent)
    : QWidget(parent)
    , m_titleButtons(new KNarvBoxWindowTitleButtonGroup(this))
{
    setFocusPolicy(Qt::ClickFocus);
    setFixedHeight(px(kHeight));
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverCheckMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &NarvBoxHeaderBar::onTimeout);
    buildUi();
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
        connect(core, &NarvBoxCoreBase::firstMainWindowShown, this, &NarvBoxHeaderBar::onMainWindowFirstShown);
    // A click on the title closes the user menu unless the pointer rests on the user area.
    NarvBoxMainWindowBase* window = narvbox::mainWindow();
    if (!window)
        window = qobject_cast<NarvBoxMainWindowBase*>(parent);
    if (window)
        connect(window, &NarvBoxMainWindowBase::windowTitleClicked, this, &NarvBoxHeaderBar::onTimeout);
}

void NarvBoxHeaderBar::buildUi()
{
    const QSize logoSize = px(kLogoSize, kLogoSize);
    QPixmap logoPicture = Draw::loadThemeIcon("narvbox_logo", this).pixmap(logoSize, QIcon::Normal, QIcon::Off);
    if (logoPicture.size() != logoSize)
        logoPicture = logoPicture.scaled(logoSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    auto* logo = new QLabel(this);
    logo->setProperty("qtspyName", QLatin1String("narvbox_logo"));
    logo->setFixedSize(logoSize);
    logo->setScaledContents(true);
    logo->setPixmap(logoPicture);

    auto* title = new QLabel(tr("Narv Cloud Box"), this);
    title->setProperty("qtspyName", QLatin1String("narvbox_title"));
    QFont titleFont = Draw::getFontFromTheme(metaObject()->className(), "title", title->font());
    titleFont.setPixelSize(px(kTitlePixelSize));
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setFixedWidth(px(10) + QFontMetrics(titleFont).horizontalAdvance(title->text()));
    const QColor titleColor = Draw::getColorFromTheme(metaObject()->className(), "title");
    if (titleColor.isValid()) {
        QPalette colors = title->palette();
        colors.setColor(QPalette::WindowText, titleColor);
        title->setPalette(colors);
    }

    auto* separator = new KLiteSperatorWidget(this, Qt::Vertical);
    separator->setFixedSize(1, px(16));
    separator->setSeparatorMargins(px(0, 8, 0, 8));

    connect(m_titleButtons, &KNarvBoxWindowTitleButtonGroup::minBtnClicked, this, &NarvBoxHeaderBar::minBtnClicked);
    connect(m_titleButtons, &KNarvBoxWindowTitleButtonGroup::closeBtnClicked, this, &NarvBoxHeaderBar::closeBtnClicked);
    connect(m_titleButtons, &KNarvBoxWindowTitleButtonGroup::restoreMaxBtnClicked, this,
            &NarvBoxHeaderBar::restoreMaxBtnClicked);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(px(24, 0, 20, 0));
    layout->addWidget(logo);
    layout->addSpacing(px(8));
    layout->addWidget(title);
    layout->addStretch();
    m_recommendTip = new NarvBoxRecommendWidget(this);
    m_recommendTip->hide();
    connect(m_titleButtons, &KNarvBoxWindowTitleButtonGroup::closeBtnClicked, m_recommendTip,
            &NarvBoxRecommendWidget::OnNarvBoxClosed);
    if (qzr::kcmc::support("NarvBoxHeaderSearch")) {
        m_searchCtrl = new VranBoxSearchCtrl(this);
        m_searchCtrl->setFixedHeight(px(28));
        connect(m_searchCtrl, &VranBoxSearchCtrl::sigSearchCtrlEditStateChanged, m_recommendTip,
                &NarvBoxRecommendWidget::OnSearchCtrlEditStateChanged);
        layout->addWidget(m_searchCtrl);
        layout->addSpacing(px(16));
    }
    layout->addWidget(m_recommendTip);
    m_userArea = new NarvBoxUserInfoWidget(this);
    layout->addWidget(m_userArea);
    layout->addSpacing(px(1));
    layout->addWidget(separator);
    layout->addSpacing(px(8));
    layout->addWidget(m_titleButtons);

    m_userMenu = new NarvBoxEntUserInfoMenu;
    m_userMenu->setShadowWidth(0);
    m_userMenu->init();
    connect(m_userArea, &NarvBoxUserInfoWidget::avatarHovered, this, &NarvBoxHeaderBar::onAvatarHovered,
            Qt::QueuedConnection);
    connect(m_userMenu, &NarvBoxEntUserInfoMenu::entered, this, &NarvBoxHeaderBar::onMenuEntered);
    const KNarvBoxVipExpiryTracker* expiry = m_userArea->expiryTracker();
    connect(expiry, &KNarvBoxVipExpiryTracker::sigExpiredWithinSetDaysCount, m_userMenu,
            &NarvBoxEntUserInfoMenu::onSigExpiredWithinSetDaysCount);
    connect(expiry, &KNarvBoxVipExpiryTracker::sigExpiringWithinSetDaysCount, m_userMenu,
            &NarvBoxEntUserInfoMenu::onSigExpiringWithinSetDaysCount);
    connect(expiry, &KNarvBoxVipExpiryTracker::sigExpireWithoutSetDays, m_userMenu,
            &NarvBoxEntUserInfoMenu::onSigExpireWithoutCdnSetDays);
    connect(expiry, &KNarvBoxVipExpiryTracker::sigExpireDaysCount, m_userMenu,
            &NarvBoxEntUserInfoMenu::onSigExpireDaysCount);
}

NarvBoxHeaderBar::~NarvBoxHeaderBar()
{
    m_userMenu->deleteLater();
}

void NarvBoxHeaderBar::onAvatarHovered()
{
    showUserMenu();
}

void NarvBoxHeaderBar::showUserMenu()
{
    if (m_userMenu->isVisible())
        return;
    const QSize hint = m_userMenu->sizeHint();
    const QPoint corner = m_userArea->mapToGlobal(m_userArea->rect().bottomRight());
    int x = corner.x() - hint.width();
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::screens().isEmpty() ? QGuiApplication::primaryScreen()
                                                      : QGuiApplication::screens().constLast();
    const QRect area = screen ? screen->geometry() : QRect();
    QPoint offset(px(2), px(8));
    if (screen && x + hint.width() > area.right()) {
        x = area.right() - hint.width();
        offset = QPoint(px(-1), px(8));
    }
    m_userMenu->move(QPoint(x, corner.y()) + offset);
    m_userMenu->setFixedHeight(hint.height());
    m_userMenu->show();
    m_userMenu->activateWindow();
    m_hoverTimer.start();
}

bool NarvBoxHeaderBar::isPointerOnUserArea() const
{
    const QWidget* face = m_userArea->loginWidget();
    if (!face || !face->isVisible())
        return false;
    const QRect global(face->mapToGlobal(QPoint(0, 0)), face->size());
    return global.contains(QCursor::pos());
}

void NarvBoxHeaderBar::onTimeout()
{
    if (isPointerOnUserArea()) {
        m_hoverTimer.start();
        return;
    }
    // The pointer may be on the menu before the menu has heard of it, as on a busy machine: it stays, as it does
    // once entered.
    if (m_userMenu->isVisible() && m_userMenu->geometry().contains(QCursor::pos()))
        return;
    if (m_userMenu->isVisible())
        m_userMenu->hide();
}

void NarvBoxHeaderBar::onMenuEntered()
{
    m_hoverTimer.stop();
}

void NarvBoxHeaderBar::onMainWindowFirstShown()
{
    NarvBoxMessageRouter::instance()->requestStorageInfo();
}

void NarvBoxHeaderBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_searchCtrl && !m_searchCtrl->isPopupVisible())
        m_searchCtrl->setFixedWidth(std::max(m_searchCtrl->minimumWidth(), VranBoxSearchCtrl::widthFor(width())));
}

bool NarvBoxHeaderBar::event(QEvent* event)
{
    if (event->type() != KNarvBoxNcHitTestEvent::kType)
        return QWidget::event(event);
    static_cast<KNarvBoxNcHitTestEvent*>(event)->result = KNarvBoxNcHitTestEvent::Caption;
    return true;
}

void NarvBoxHeaderBar::paintEvent(QPaintEvent*)
{
    const QString themeClass = metaObject()->className();
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    Draw::drawBackGround(&painter, rect(), themeClass, option);

    QRect rest = rect();
    const QRect bottom = kuiopt::cutRectBottom(rest, px(Draw::getHintFromTheme(themeClass, "borderWidth", 0)));
    const QColor line = Draw::getColorFromTheme(themeClass, "border-bottom");
    if (line.isValid() && !bottom.isEmpty())
        painter.fillRect(bottom, line);
}
