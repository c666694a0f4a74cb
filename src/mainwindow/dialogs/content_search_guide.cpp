#include "mainwindow/dialogs/content_search_guide.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/widgets.h"
#include "core/main_window_base.h"
#include "core/usage_event.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/bling_button.h"
#include "uikit/widgets/flat_button.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

constexpr int kPanelWidth = 600;
constexpr int kPanelHeight = 348;
constexpr int kTextWidth = 300;

} // namespace

NarvBoxContentSearchGuideDialog::NarvBoxContentSearchGuideDialog(QWidget* parent)
    : KNarvBoxOverlayDialog(parent, true)
    , m_picture(Draw::loadIcon("search_guide").pixmap(px(kPanelWidth, kPanelHeight)))
{
    connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::userLoginStatusChange, this,
            &NarvBoxContentSearchGuideDialog::onLoginStatusChanged);
    if (const NarvBoxMainWindowBase* mainWindow = followedMainWindow(parent)) {
        connect(mainWindow, &NarvBoxMainWindowBase::windowClose, this,
                &NarvBoxContentSearchGuideDialog::onMainWindowClose);
        connect(mainWindow, &NarvBoxMainWindowBase::closePopupWindow, this,
                &NarvBoxContentSearchGuideDialog::onClosePopupWindow);
    }

    const QString themeClass = metaObject()->className();
    auto* panel = new QWidget(this);
    panel->setFixedSize(px(kPanelWidth, kPanelHeight));
    const auto label = [&](const QString& text, const char* property) {
        auto* shown = new QLabel(text, panel);
        shown->setTextFormat(Qt::PlainText);
        shown->setFont(Draw::getFontFromTheme(themeClass, property));
        narvbox::NarvBoxHelper::setPaletteColor(shown, QPalette::WindowText,
                                                Draw::getColorFromTheme(themeClass, property));
        return shown;
    };
    QLabel* title = label(tr("NARV Upgrade VIP"), "text-title");
    // A screen reader tells the person which window it is by its name.
    setWindowTitle(title->text());
    QLabel* description = label(tr("Activate full-text search to instantly provide search efficiency"), "text-desc");
    // The right half of the panel belongs to the picture.
    description->setWordWrap(true);
    description->setFixedWidth(px(kTextWidth));
    // An aligned item of a layout gets no height for its width of its own accord.
    description->setMinimumHeight(description->heightForWidth(px(kTextWidth)));

    auto* closeButton = new NarvBoxFlatButton(panel);
    closeButton->setObjectName("close");
    closeButton->setToolTip(tr("Close"));
    closeButton->setIcon(Draw::loadIcon("narvbox_close_white"));
    closeButton->setIconSize(px(16, 16));
    closeButton->setFixedSize(px(16, 16));
    closeButton->setBackgroundColors(QColor(255, 255, 255, 0), QColor(0, 0, 0, 15), QColor(0, 0, 0, 38));
    connect(closeButton, &QAbstractButton::clicked, this, &NarvBoxContentSearchGuideDialog::onCloseBtnClick);

    auto* activate = new KBlingBlingButton(panel);
    activate->setObjectName("activate");
    activate->setFixedSize(px(160, 44));
    activate->setText(tr("Activate now"));
    connect(activate, &QAbstractButton::clicked, this, &NarvBoxContentSearchGuideDialog::onOkButtonClicked);

    auto* layout = new QVBoxLayout(panel);
    layout->setSpacing(0);
    // The close button keeps the distance from the corner that the other guides' have; the title stays in place.
    layout->setContentsMargins(px(54, 16, 16, 4));
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    layout->addSpacing(px(18));
    layout->addWidget(title, 0, Qt::AlignLeft);
    layout->addSpacing(px(12));
    layout->addWidget(description, 0, Qt::AlignLeft);
    layout->addSpacing(px(34));
    layout->addWidget(activate, 0, Qt::AlignLeft);
    layout->addStretch();

    setPanel(panel);
    activateWindow();
}

void NarvBoxContentSearchGuideDialog::postClick(const QString& target)
{
    narvbox::postUsageEvent("narvbox_mainbox_searchpanel_fulltextupdatepopup_click", {{"target", target}});
}

void NarvBoxContentSearchGuideDialog::onCloseBtnClick()
{
    postClick("close");
    reject();
}

void NarvBoxContentSearchGuideDialog::onOkButtonClicked()
{
    postClick("enable");
    NarvBoxCloudSvr::showUpgradeVip(NarvBoxCloudSvr::VipUnset, "pc_desktop", "icon", "public").send();
    accept();
}

void NarvBoxContentSearchGuideDialog::onLoginStatusChanged()
{
    if (!narvbox::isSignedIn())
        onCloseBtnClick();
}

void NarvBoxContentSearchGuideDialog::onMainWindowClose()
{
    onCloseBtnClick();
}

void NarvBoxContentSearchGuideDialog::onClosePopupWindow()
{
    reject();
}

void NarvBoxContentSearchGuideDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isOnMask(event->pos()))
        onCloseBtnClick();
    else
        KNarvBoxOverlayDialog::mousePressEvent(event);
}

void NarvBoxContentSearchGuideDialog::paintEvent(QPaintEvent* event)
{
    KNarvBoxOverlayDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(panel()->geometry(), m_picture);
}
