/*
 * Shows a frameless window that offers cloud backup for one radar source, and decides when it may
 * appear. The base class handles dragging, keys and returning to the front; the derived class
 * builds its widgets once and changes only the texts for each source. tryShowGuide() makes its
 * checks in a deliberate order, because counting a tab entry writes to the settings. The source it
 * keeps is the one that the enable signal carries and that noteBackupSwitched() compares with.
 */
#include "features/radar/backup_guide.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/radar_folders.h"
#include "core/helpers/windows.h"
#include "core/main_window_base.h"
#include "core/settings/radar.h"
#include "features/radar/file_radar_page.h"
#include "platform/ui/draw_helper.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/button_keys.h"
#include "platform/ui/widgets/shadow_border.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/flat_button.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

using namespace narvbox::NarvBoxHelper;

namespace {

constexpr int kBaseWidth = 460;
constexpr int kShadowWidth = 10;
// The height is the sum of the three bands, 248 + 100 + 64 = 412, so changing one band means
// changing this too.
constexpr QSize kGuideSize(462, 412);
constexpr int kTopHeight = 248;
// Room for both lines wrapped, as longer translations wrap them.
constexpr int kMiddleHeight = 100;
constexpr int kBottomHeight = 64;
constexpr QSize kPictureSize(240, 120);
constexpr QSize kCloseSize(20, 20);
constexpr QSize kEnableSize(128, 36);
const char kTheme[] = "FileBackupGuide20";

// Starts from the label's own font and palette and changes only the size and the text colour, so
// the rest still follows the application.
QLabel* textLabel(QWidget* parent, int pixelSize, const QColor& color)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(px(pixelSize));
    label->setFont(font);
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
    return label;
}

QPixmap iconPixmap(const QString& name, const QSize& size)
{
    return KDrawHelper::loadIcon(name).pixmap(KLiteStyle::dpiScaledSize(size));
}

} // namespace

NarvBoxBackupWidgetBase::NarvBoxBackupWidgetBase(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_shadow(new KLiteShadowBorder(this, false, kShadowWidth))
{
    setFixedWidth(px(kBaseWidth));
    // With this attribute Qt paints no background, so a derived class has to fill its own, as
    // FileBackupGuide20::paintEvent() does.
    setAttribute(Qt::WA_TranslucentBackground);
    m_shadow->setNeedCheckWinState(true);
    // Without a main window the guide simply doesn't follow one. The queued connection runs the
    // slot from the event loop, after the code that emitted the signal has finished, so the guide
    // is raised last.
    if (NarvBoxMainWindowBase* window = narvbox::mainWindow())
        connect(window, &NarvBoxMainWindowBase::windowShowToFront, this,
                &NarvBoxBackupWidgetBase::onMainWindowShowToFront, Qt::QueuedConnection);
}

void NarvBoxBackupWidgetBase::onMainWindowShowToFront()
{
    if (isVisible())
        raise();
}

void NarvBoxBackupWidgetBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_lastPosition = event->globalPos();
    }
    QWidget::mousePressEvent(event);
}

void NarvBoxBackupWidgetBase::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void NarvBoxBackupWidgetBase::mouseMoveEvent(QMouseEvent* event)
{
    // The button state is checked as well as the flag, so that a release this window never
    // received doesn't leave it stuck to the pointer.
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        // Moves by the distance since the last event: from (100, 100) to (103, 98) shifts the
        // window by (3, -2). Global positions are needed because local ones change as the window
        // itself moves.
        move(pos() + event->globalPos() - m_lastPosition);
        m_lastPosition = event->globalPos();
    }
    QWidget::mouseMoveEvent(event);
}

void NarvBoxBackupWidgetBase::keyPressEvent(QKeyEvent* event)
{
    // A focused button gets the key first; when it takes it, neither Escape nor the default
    // handling runs.
    if (zoreroz::pressFocusedButton(this, event))
        return;
    if (event->key() == Qt::Key_Escape)
        close();
    QWidget::keyPressEvent(event);
}

FileBackupGuide20::FileBackupGuide20()
{
    // Replaces the base class's fixed width of 460 with the guide's own 462, and must come before
    // the close button is placed, which relies on width().
    setFixedSize(KLiteStyle::dpiScaledSize(kGuideSize));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* top = new QLabel(this);
    top->setFixedHeight(px(kTopHeight));
    top->setPixmap(iconPixmap("backup_disable_background", QSize(kGuideSize.width(), kTopHeight)));
    top->setScaledContents(true);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setSpacing(0);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(top);
    picture->setFixedSize(KLiteStyle::dpiScaledSize(kPictureSize));
    picture->setPixmap(iconPixmap("backup_disable_guide", kPictureSize));
    picture->setAlignment(Qt::AlignCenter);
    m_title = textLabel(top, 20, Qt::white);
    m_subtitle = textLabel(top, 20, Qt::white);
    // This empty label and its twin at the end take equal shares of the spare height, which keeps
    // the picture and the two lines centred as a group.
    topLayout->addWidget(new QLabel(top));
    topLayout->addWidget(picture, 0, Qt::AlignHCenter);
    topLayout->addWidget(m_title);
    topLayout->addWidget(m_subtitle);
    topLayout->addWidget(new QLabel(top));
    layout->addWidget(top);

    m_closeButton = new NarvBoxFlatButton(top);
    m_closeButton->setObjectName("backupGuideClose");
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setFixedSize(KLiteStyle::dpiScaledSize(kCloseSize));
    // It lies on the accent band, so it takes the band's own text colour, and a light hover.
    m_closeButton->setIcon(KDrawHelper::loadIcon("backup_guide_close"));
    m_closeButton->setIconSize(KLiteStyle::dpiScaledSize(16, 16));
    m_closeButton->setBackgroundColors(QColor(0, 0, 0, 0), QColor(255, 255, 255, 40), QColor(255, 255, 255, 64));
    // The button is in no layout, so it is placed by hand, after its size is fixed. At 100%
    // scaling its left edge is at 462 - 24 - 20 = 418.
    m_closeButton->move(width() - px(24) - m_closeButton->width(), px(26));
    connect(m_closeButton, &NarvBoxFlatButton::clicked, this, &FileBackupGuide20::onClose);

    auto* middle = new QWidget(this);
    middle->setFixedHeight(px(kMiddleHeight));
    auto* middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(px(24), px(8), px(24), 0);
    middleLayout->setSpacing(px(4));
    m_firstLine = textLabel(middle, 14, QColor("#666666"));
    m_secondLine = textLabel(middle, 14, QColor("#666666"));
    middleLayout->addWidget(m_firstLine);
    middleLayout->addWidget(m_secondLine);
    layout->addWidget(middle);

    auto* bottom = new QWidget(this);
    bottom->setFixedHeight(px(kBottomHeight));
    auto* bottomLayout = new QVBoxLayout(bottom);
    m_enableButton = new NarvBoxFlatButton(bottom);
    m_enableButton->setObjectName("backupGuideEnable");
    m_enableButton->setText(tr("Enable cloud backup"));
    m_enableButton->setMinimumSize(KLiteStyle::dpiScaledSize(kEnableSize));
    m_enableButton->setBackgroundColors(PyraLiteUi::KDrawHelper::getColorFromTheme(kTheme, "background"),
                                        PyraLiteUi::KDrawHelper::getColorFromTheme(kTheme, "background-hover"),
                                        PyraLiteUi::KDrawHelper::getColorFromTheme(kTheme, "background-down"));
    // From here on the theme lookups name a fallback: white text, square corners and the button's
    // present font.
    m_enableButton->setTextColors(PyraLiteUi::KDrawHelper::getColorFromTheme(kTheme, "text", Qt::white));
    m_enableButton->setBorderRadius(px(PyraLiteUi::KDrawHelper::getHintFromTheme(kTheme, "borderRadius", 0)));
    m_enableButton->setFont(PyraLiteUi::KDrawHelper::getFontFromTheme(kTheme, "text", m_enableButton->font()));
    connect(m_enableButton, &NarvBoxFlatButton::clicked, this, &FileBackupGuide20::onEnableBackup);
    bottomLayout->addWidget(m_enableButton, 0, Qt::AlignCenter);
    layout->addWidget(bottom);
}

void FileBackupGuide20::tryShowGuide(int source, const QString& from)
{
    const QString typeName = radarTypeName(source);
    // These checks come before the entry is counted, so entries made while the guide is disabled,
    // nobody is signed in or the backup is already set don't bring the threshold nearer.
    if (!m_showEnabled || !narvbox::isSignedIn() || hasRadarBackupSetting(source) || m_switchedOn.contains(source))
        return;
    const QString userId = PyraLiteUi::KDrelUtil::instance()->getUserId();
    const auto shown = narvbox::settings::radarBackupGuideShowed.forUser(userId)[typeName];
    // The shown flag counts only with a user id. A radar opened from "clouddisk", in any case,
    // also leaves before the entry is counted.
    if ((!userId.isEmpty() && shown.value()) || from.compare("clouddisk", Qt::CaseInsensitive) == 0)
        return;
    const int entries = countTabEntry(typeName);
    // Entry 3 with one file shows the guide, entry 3 with none doesn't, and entry 10 does either
    // way. Without a radar page there are no files to ask for, so only the threshold can show it.
    if (entries != kShowThreshold && (!m_radarPage || m_radarPage->getFolderFileCount(source, true) < 1))
        return;
    m_source = source;
    setTexts(source);
    // Kept above the radar's window by the window manager, rather than opened wherever it stacks new windows.
    if (m_radarPage && m_radarPage->window()->windowHandle()) {
        // Asking for the id creates the native window; before the first show windowHandle() would
        // otherwise be null. The parent is set before show() so that the window already opens
        // above the radar.
        winId();
        windowHandle()->setTransientParent(m_radarPage->window()->windowHandle());
    }
    show();
    moveToScreenCenter(this);
    raise();
    activateWindow();
    // Marked only once the guide is really up, so an entry that was turned away leaves the offer
    // open. Without a user id nothing is remembered.
    if (!userId.isEmpty())
        shown.set(true);
}

void FileBackupGuide20::noteBackupSwitched(int source, bool on)
{
    if (!on) {
        m_switchedOn.remove(source);
        return;
    }
    // Remembered until the backup is switched off again, so tryShowGuide() skips the source even
    // while the settings don't yet report its backup.
    m_switchedOn << source;
    // A guide that is showing for another source stays open.
    if (isVisible() && m_source == source)
        close();
}

int FileBackupGuide20::countTabEntry(const QString& typeName) const
{
    const QString userId = PyraLiteUi::KDrelUtil::instance()->getUserId();
    // With no user there is nowhere to keep a count, and returning the threshold makes the caller
    // show the guide without looking for files.
    if (userId.isEmpty())
        return kShowThreshold;
    const auto entries = narvbox::settings::radarTabEnterTimes.forUser(userId)[typeName];
    // Each call counts as one entry and is saved, so call it once per entry. A stored 9 gives 10;
    // a negative value is treated as 0 and gives 1.
    const int count = std::max(0, entries.value()) + 1;
    entries.set(count);
    return count;
}

void FileBackupGuide20::setTexts(int source)
{
    // A source other than these three gets an empty name, which then stands for %1 in the texts.
    const QString name = source == TencentRadar       ? tr("QQ")
                         : source == WechatRadar      ? tr("WeChat")
                         : source == WebDownloadRadar ? tr("WebDownload")
                                                      : QString();
    m_title->setText(tr("Documents received by %1 are only stored locally").arg(name));
    // A screen reader tells the person which window it is by its name.
    setWindowTitle(m_title->text());
    m_subtitle->setText(tr("There is a risk of automatic cleaning"));
    m_firstLine->setText(
        tr("Turn on cloud backup of documents received by %1 to avoid loss and enjoy cloud protection").arg(name));
    m_secondLine->setText(tr("Log on to your mobile phone or other computer to access the %1 synchronously").arg(name));
}

void FileBackupGuide20::onEnableBackup()
{
    // Sent before closing. If a slot answers at once with noteBackupSwitched(), the guide is
    // already hidden when close() runs here.
    emit sigEnableBackup(m_source);
    close();
}

void FileBackupGuide20::paintEvent(QPaintEvent*)
{
    // Supplies the white behind the middle and bottom bands, which would otherwise be see-through.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
