/*
 * Builds the mini search window, a frameless window with a search bar above a results body, and
 * keeps one instance of it for reuse. Text to search for leaves the bar as startSearch to
 * NarvBoxMiniSearchCtrl, whose signals come back to fill in a chosen record, switch the
 * content-search hint or open a message box. Closing by button or by keyboard runs through the
 * bar, which empties the field and sets the search state to 0 before it signals the window to
 * hide. The entry tag has to be set before the window is shown, because the show event reports it.
 */
#include "features/search/mini_search_widget.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/account_privileges.h"
#include "core/main_window_base.h"
#include "core/usage_event.h"
#include "features/search/mini_msg_box.h"
#include "features/search/search_body.h"
#include "features/search/search_ctrl.h"
#include "features/search/search_records.h"
#include "features/search/search_state.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/button_keys.h"
#include "platform/ui/widgets/separator_widget.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/flat_button.h"
#include "uikit/widgets/frameless_helper.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

QString loggedInText()
{
    return PyraLiteUi::KDrelUtil::instance()->isLogined() ? "true" : "false";
}

// Returned by reference so that showFor can store the window in it. The QPointer turns null when
// the window is destroyed, for instance along with its parent, and the next showFor then makes a
// new one instead of using a dangling pointer.
QPointer<NarvBoxMiniSearchWidget>& theWindow()
{
    static QPointer<NarvBoxMiniSearchWidget> window;
    return window;
}

QFont pixelFont(const QFont& base, int pixels)
{
    QFont font = base;
    font.setPixelSize(px(pixels));
    return font;
}

// QLabel draws plain text in the WindowText role. The widget's own palette is copied and put back,
// so its other colours stay as they were.
void setWindowTextColour(QWidget* widget, const QColor& colour)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}

KLiteSperatorWidget* separator(QWidget* parent)
{
    auto* line = new KLiteSperatorWidget(parent, Qt::Vertical);
    line->setFixedSize(1, px(16));
    line->setProperty("themeClassName", "NarvBoxMiniSperatorWidget");
    return line;
}

} // namespace

// ---- Field

KNarvSearchLineEdit::KNarvSearchLineEdit(QWidget* parent)
    : KIconLineEdit(parent)
    , m_placeholder(tr("Search for documents"))
{
}

// text() leaves out the characters still being composed, so the field looks empty to paintEvent
// during composition. This flag keeps the placeholder from being drawn over them; an event with an
// empty preedit string, sent on commit or cancel, drops it again.
void KNarvSearchLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    m_composing = !event->preeditString().isEmpty();
    KIconLineEdit::inputMethodEvent(event);
}

// The base paints first, so the placeholder lands on top of the finished field. Only the left side
// is inset, by px(28).
void KNarvSearchLineEdit::paintEvent(QPaintEvent* event)
{
    KIconLineEdit::paintEvent(event);
    if (!text().isEmpty() || m_composing)
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(QColor(180, 184, 199));
    painter.drawText(rect().adjusted(px(28), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_placeholder);
}

KNarvSearchLineEditWidget::KNarvSearchLineEditWidget(QWidget* parent)
    : QWidget(parent)
    , m_edit(new KNarvSearchLineEdit(this))
{
    setFixedHeight(px(28));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(16, 0, 10, 0));
    layout->setSpacing(0);
    layout->addWidget(m_edit, 0, Qt::AlignVCenter);

    m_edit->setProperty("NoFocusRing", true);
    m_edit->setFrame(false);
    m_edit->setAcceptDrops(false);
    m_edit->setAutoFillBackground(true);
    m_edit->setAccessibleName(tr("Search"));
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette colours = m_edit->palette();
    colours.setColor(QPalette::Text, QColor(65, 75, 95));
    // Alpha 0 leaves the field without a fill of its own, so that the capsule painted by the
    // parent shows through.
    colours.setColor(QPalette::Base, QColor(0, 0, 0, 0));
    m_edit->setPalette(colours);

    // QLineEdit emits textChanged for setText() and clear() as well as for typing, so the bar also
    // hears of changes made by its own code.
    connect(m_edit, &QLineEdit::textChanged, this, &KNarvSearchLineEditWidget::textChanged);
    connect(m_edit, &KIconLineEdit::afterClearText, this, &KNarvSearchLineEditWidget::onAfterClearText);
    connect(m_edit, &KIconLineEdit::sigFocusState, this, &KNarvSearchLineEditWidget::onLineEditFocusChanged);
}

// The radius is half the height, which makes both ends half circles. The fill is stronger (alpha
// 102 against 66) while the field has focus, which is why onLineEditFocusChanged has to request a
// repaint of this widget and not only of the field.
void KNarvSearchLineEditWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(198, 206, 214, m_edit->hasFocus() ? 102 : 66));
    painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
}

// ---- Hint

KNarvContentSearchTipsWidget::KNarvContentSearchTipsWidget(QWidget* parent)
    : QStackedWidget(parent)
    , m_open(new NarvBoxFlatButton)
{
    const QColor muted(127, 133, 165);
    auto* offer = new QWidget(this);
    auto* offerText = new QLabel(tr("Using more powerful content search function."), offer);
    offerText->setFont(pixelFont(offerText->font(), 12));
    setWindowTextColour(offerText, muted);
    // The button is created in the initialiser list, before its page exists, so it gets its parent
    // here and is owned by the page from then on.
    m_open->setParent(offer);
    m_open->setText(tr("Open"));
    m_open->setCursor(Qt::PointingHandCursor);
    m_open->setFixedHeight(px(16));
    m_open->setMinimumWidth(px(24));
    m_open->setToolTip(tr("Open Content Search"));
    m_open->setTextColors({80, 135, 229}, {124, 171, 242}, {57, 102, 191});
    m_open->setFont(pixelFont(m_open->font(), 12));
    // Measured only now because the width depends on the text and font set above. The text width
    // is used unless it falls below px(24): a text 30 wide gives 30, one 18 wide gives 24 when
    // px() does not scale.
    m_open->setFixedWidth(std::max(px(24), m_open->fontMetrics().horizontalAdvance(m_open->text())));
    connect(m_open, &QAbstractButton::clicked, this, &KNarvContentSearchTipsWidget::onContentSearchOpenBtnClicked);
    auto* offerLayout = new QHBoxLayout(offer);
    offerLayout->setContentsMargins(0, 0, 0, 0);
    offerLayout->setSpacing(px(12));
    offerLayout->addStretch();
    offerLayout->addWidget(offerText);
    offerLayout->addWidget(m_open);
    offerLayout->addWidget(separator(offer));

    auto* enabled = new QWidget(this);
    auto* enabledText = new QLabel(tr("Content search is enabled for you"), enabled);
    enabledText->setFont(pixelFont(enabledText->font(), 12));
    setWindowTextColour(enabledText, muted);
    auto* enabledLayout = new QHBoxLayout(enabled);
    enabledLayout->setContentsMargins(0, 0, 0, 0);
    enabledLayout->setSpacing(px(12));
    enabledLayout->addStretch();
    enabledLayout->addWidget(enabledText);
    enabledLayout->addWidget(separator(enabled));

    // The order must match the Page enum, whose values are used as stack indexes: the offer
    // becomes 0 and the enabled notice 1. Swapping the calls would show the wrong hint.
    addWidget(offer);
    addWidget(enabled);
    setCurrentIndex(OfferPage);
}

// The signal carries no source; the search bar adds it in onContentSearchOpenBtnClicked before
// passing the request to the controller.
void KNarvContentSearchTipsWidget::onContentSearchOpenBtnClicked()
{
    emit contentSearchOpenBtnClicked();
    narvbox::postUsageEvent("narvbox_miniwidget_searchpanel_startretrieval_click",
                            {{"islogined", loggedInText()}, {"position", "topbar"}});
}

// ---- Search bar

NarvBoxMiniSearchContentWidget::NarvBoxMiniSearchContentWidget(QWidget* parent)
    : QWidget(parent)
    , m_field(new KNarvSearchLineEditWidget(this))
    , m_searchButton(new NarvBoxFlatButton(this))
    , m_closeButton(new NarvBoxFlatButton(this))
    , m_tips(new KNarvContentSearchTipsWidget(this))
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(245, 249, 253));
    setPalette(colours);

    m_closeButton->setCursor(Qt::PointingHandCursor);
    const QIcon close =
        Draw::loadThemeIcon("narvbox_search_close;narvbox_search_close_hover;narvbox_search_close_active", this);
    m_closeButton->setIconPixmaps(close.pixmap(px(16, 16), QIcon::Normal), close.pixmap(px(16, 16), QIcon::Active),
                                  close.pixmap(px(16, 16), QIcon::Selected));
    m_closeButton->setFixedSize(px(24, 24));
    m_closeButton->setIconSize(px(16, 16));
    m_closeButton->setBorderRadius(px(2));
    m_closeButton->setToolTip(tr("Close"));
    // The three backgrounds are one colour at rising alpha. At 0 the resting button shows only its
    // icon.
    m_closeButton->setBackgroundColors(QColor(198, 206, 214, 0), QColor(198, 206, 214, 66), QColor(198, 206, 214, 102));
    connect(m_closeButton, &QAbstractButton::clicked, this, &NarvBoxMiniSearchContentWidget::onCloseBtnClicked);

    m_searchButton->setCursor(Qt::PointingHandCursor);
    m_searchButton->setText(tr("Search"));
    m_searchButton->setToolTip(tr("Search"));
    m_searchButton->setFixedSize(px(72, 28));
    m_searchButton->setTextColors(Qt::white, Qt::white, Qt::white, Qt::white);
    const auto colour = [](const char* property, const QColor& fallback) {
        return PyraLiteUi::KDrawHelper::getColorFromTheme("NarvBoxMiniSearchContentWidget", property, fallback);
    };
    m_searchButton->setBackgroundColors(colour("searchBtn-background", {65, 127, 249}),
                                        colour("searchBtn-background-hover", {96, 141, 250}),
                                        colour("searchBtn-background-down", {31, 114, 241}));
    m_searchButton->setBorderRadius(px(4));
    m_searchButton->setFont(pixelFont(m_searchButton->font(), 14));
    connect(m_searchButton, &QAbstractButton::clicked, this, &NarvBoxMiniSearchContentWidget::onSearchBtnClick);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addStretch();
    top->addWidget(m_tips);
    top->addSpacing(px(4));
    top->addWidget(m_closeButton);
    auto* second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(px(16));
    second->addWidget(m_field, 1);
    second->addWidget(m_searchButton);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // Unscaled, the heights fill the bar exactly: 6 top margin, 24 for the hint row, 6 spacing, 28
    // for the field row and 16 bottom margin make 80, which is kBarHeight. Changing one of them
    // means changing another or the constant.
    layout->setContentsMargins(px(16, 6, 16, 16));
    layout->addLayout(top);
    layout->addSpacing(px(6));
    layout->addLayout(second);
    m_tips->setFixedHeight(px(24));

    connect(m_field, &KNarvSearchLineEditWidget::textChanged, this,
            &NarvBoxMiniSearchContentWidget::onSearchTextChange);
    connect(m_field, &KNarvSearchLineEditWidget::afterClearText, this, [] {
        narvbox::postUsageEvent("narvbox_miniwidget_searchpanel_cleaninput", {{"islogined", loggedInText()}});
    });

    NarvBoxMiniSearchCtrl* controller = NarvBoxMiniSearchCtrl::instance();
    connect(this, &NarvBoxMiniSearchContentWidget::startSearch, controller, &NarvBoxMiniSearchCtrl::onStartSearch);
    connect(controller, &NarvBoxMiniSearchCtrl::setRecordToSearch, this,
            &NarvBoxMiniSearchContentWidget::onSetRecordToSearch);
    // The helper can be null, and it is looked up only once, here. Its quit handler is used for
    // closing too, so it runs each time the reused window is closed and must bear repeated calls.
    if (NarvBoxMiniSearchRecordHelper* records = NarvBoxMiniSearchRecordHelper::instance())
        connect(this, &NarvBoxMiniSearchContentWidget::closeBtnClicked, records,
                &NarvBoxMiniSearchRecordHelper::onAppAboutToQuit);
    connect(m_tips, &KNarvContentSearchTipsWidget::contentSearchOpenBtnClicked, this,
            &NarvBoxMiniSearchContentWidget::onContentSearchOpenBtnClicked);
    connect(this, &NarvBoxMiniSearchContentWidget::contentSearchSwitchClicked, controller,
            &NarvBoxMiniSearchCtrl::onContentSearchOpenBtnClicked);
    connect(controller, &NarvBoxMiniSearchCtrl::privilegeInfoForFullSearchChanged, this,
            &NarvBoxMiniSearchContentWidget::onPrivilegeInfoChange);
    connect(controller, &NarvBoxMiniSearchCtrl::contentSearchStatusChange, this,
            &NarvBoxMiniSearchContentWidget::onContentSearchStatusChange);
    connect(controller, &NarvBoxMiniSearchCtrl::showEnableContentSearchMsgBox, this,
            &NarvBoxMiniSearchContentWidget::onShowEnableContentSearchMsgBox);
    connect(controller, &NarvBoxMiniSearchCtrl::showChangeContentSearchErrorMsgBox, this,
            &NarvBoxMiniSearchContentWidget::onShowChangeContentSearchErrorMsgBox);
    connect(this, &NarvBoxMiniSearchContentWidget::showEnableContentSearchMsgBoxReturn, controller,
            &NarvBoxMiniSearchCtrl::onShowEnableContentSearchMsgBoxReturn);
}

void NarvBoxMiniSearchContentWidget::focusField()
{
    field()->setFocus(Qt::OtherFocusReason);
}

void NarvBoxMiniSearchContentWidget::postStartSearch(const QString& operate)
{
    narvbox::postUsageEvent("narvbox_miniwidget_searchpanel_startsearch",
                            {{"islogined", loggedInText()}, {"operate", operate}});
}

// Handles keys that the focused child did not consume. A focused button gets first say, so that
// Return on the close button closes instead of searching.
void NarvBoxMiniSearchContentWidget::keyPressEvent(QKeyEvent* event)
{
    // Return on a button presses it; elsewhere it searches.
    if (zoreroz::pressFocusedButton(this, event))
        return;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Trimming serves only the test. Spaces alone start nothing, while " a " is sent with its
    // spaces.
    if (enter && !field()->text().trimmed().isEmpty()) {
        postStartSearch("enter");
        emit startSearch(field()->text());
    }
    // The base ignores keys it has no use for, which lets them travel on to the window, where
    // Escape and Ctrl+F4 are handled.
    QWidget::keyPressEvent(event);
}

void NarvBoxMiniSearchContentWidget::onSearchBtnClick()
{
    if (field()->text().trimmed().isEmpty())
        return;
    postStartSearch("btnclick");
    emit startSearch(field()->text());
}

// Puts the record into the field before searching, so that field and results agree. There is no
// blank check here, unlike on the two typed paths.
void NarvBoxMiniSearchContentWidget::onSetRecordToSearch(const QString& text)
{
    field()->setText(text);
    emit startSearch(text);
    postStartSearch("recordclick");
}

// Emptying the field resets the search state. Other edits do nothing here, since a search starts
// only on Return, the button or a chosen record.
void NarvBoxMiniSearchContentWidget::onSearchTextChange(const QString& text)
{
    if (text.isEmpty())
        KSearchStateManager::instance()->setState(0);
}

// Also the path for closing by keyboard, through onCloseByKeyboard.
void NarvBoxMiniSearchContentWidget::onCloseBtnClicked()
{
    if (!field()->text().isEmpty())
        field()->clear();
    focusField();
    // Clearing a filled field has already set this state through onSearchTextChange, but a field
    // that was empty emits no textChanged, so it is set here for both cases.
    KSearchStateManager::instance()->setState(0);
    // Direct connections run in the order they were made: the record helper, connected in the
    // constructor, comes before the window's slot that hides it.
    emit closeBtnClicked();
}

// Translates the entry tag into the controller's source names: "mainbox" becomes "narvbox" and
// "miniwidget" becomes "narvbox_mini". The "syncbox" tag has no name of its own here.
void NarvBoxMiniSearchContentWidget::onContentSearchOpenBtnClicked()
{
    const QString source = m_entryTag == "mainbox" ? "narvbox" : m_entryTag == "miniwidget" ? "narvbox_mini" : "";
    emit contentSearchSwitchClicked(source);
}

// The hint is hidden in one case only: hasRight is false although hasAccountPrivilege() is true.
// With both false it stays visible.
void NarvBoxMiniSearchContentWidget::onPrivilegeInfoChange(bool hasRight)
{
    m_tips->setVisible(hasRight || !narvbox::NarvBoxHelper::hasAccountPrivilege());
}

// Any status other than 0 counts as enabled.
void NarvBoxMiniSearchContentWidget::onContentSearchStatusChange(int status)
{
    m_tips->setCurrentIndex(status != 0 ? KNarvContentSearchTipsWidget::EnabledPage
                                        : KNarvContentSearchTipsWidget::OfferPage);
}

// Allows one box at a time and returns null when one is still open. The box deletes itself after
// its answer, which clears the QPointer and lets the next one open. open() does not block, so
// callers can still connect to the box afterwards and get the answer as a signal.
NarvBoxMiniMsgBox* NarvBoxMiniSearchContentWidget::openBox(int kind)
{
    if (m_messageBox)
        return nullptr;
    m_messageBox = new NarvBoxMiniMsgBox(this, kind);
    m_messageBox->open();
    return m_messageBox;
}

// Connects only a box opened by this call, so that one box never reports its answer twice. The
// code is passed straight on to the controller.
void NarvBoxMiniSearchContentWidget::onShowEnableContentSearchMsgBox()
{
    if (NarvBoxMiniMsgBox* box = openBox(NarvBoxMiniMsgBox::EnableContentSearch))
        connect(box, &NarvBoxMiniMsgBox::sigMsgBoxClose, this,
                &NarvBoxMiniSearchContentWidget::showEnableContentSearchMsgBoxReturn);
}

// This box only informs; its answer is not connected to anything.
void NarvBoxMiniSearchContentWidget::onShowChangeContentSearchErrorMsgBox()
{
    openBox(NarvBoxMiniMsgBox::EnableContentSearchFailed);
}

// ---- Window

NarvBoxMiniSearchWidget::NarvBoxMiniSearchWidget(QWidget* parent)
    : NarvBoxShadowWidget(parent)
{
    setShadowMargin(px(6));
    setBorderRadius(px(4));
    resizeContent(px(kContentWidth, kBarHeight));
    // Without a frame there is no system title bar to drag, which is why createContentWidget
    // attaches a FramelessHelper.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // A screen reader tells the person which window it is by its name.
    setWindowTitle(tr("Search"));
    connect(this, &NarvBoxShadowWidget::initFinish, NarvBoxMiniSearchCtrl::instance(),
            &NarvBoxMiniSearchCtrl::onSearchWidgetInitFinish);
    // Waits for the next turn of the event loop, so the controller hears of the window only after
    // the constructor has finished.
    QTimer::singleShot(0, this, &NarvBoxShadowWidget::initFinish);
}

NarvBoxMiniSearchWidget* NarvBoxMiniSearchWidget::current()
{
    return theWindow();
}

// "fromMainWindow" wins over "fromSyncAssistant", but counts only while a main window exists;
// otherwise the second key picks the tag. A missing key reads as false. The main window becomes
// the parent only when the search window is created, and a reused window keeps its first one.
void NarvBoxMiniSearchWidget::showFor(const QVariantMap& params)
{
    QPointer<NarvBoxMiniSearchWidget>& window = theWindow();
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    QWidget* mainWindow = core ? core->mainWindow() : nullptr;
    if (!window)
        window = new NarvBoxMiniSearchWidget(mainWindow);
    if (params.value("fromMainWindow").toBool() && mainWindow) {
        window->setPosition("mainbox");
        window->showAt(mainWindow->geometry().center());
        return;
    }
    window->setPosition(params.value("fromSyncAssistant").toBool() ? "syncbox" : "miniwidget");
    window->showWidget();
}

QWidget* NarvBoxMiniSearchWidget::createContentWidget()
{
    m_central = new QWidget(this);
    m_searchBar = new NarvBoxMiniSearchContentWidget(m_central);
    m_body = new NarvBoxMiniSearchBodyWidget(m_central, m_entryTag);
    auto* layout = new QVBoxLayout(m_central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_searchBar);
    layout->addWidget(m_body);
    m_searchBar->setFixedSize(px(kContentWidth, kBarHeight));
    connect(m_searchBar, &NarvBoxMiniSearchContentWidget::closeBtnClicked, this,
            &NarvBoxMiniSearchWidget::onCloseBtnClicked);
    // The window does not hide itself on a key. It goes through the bar and back by
    // closeBtnClicked, so both ways of closing clear the field and the state.
    connect(this, &NarvBoxMiniSearchWidget::sigCloseByKeyboard, m_searchBar,
            &NarvBoxMiniSearchContentWidget::onCloseByKeyboard);
    auto* frameless = new FramelessHelper(this);
    frameless->activateOn(this);
    frameless->setTitleHeight(m_central->height());
    frameless->setWidgetMovable(true);
    frameless->setWidgetResizable(false);
    frameless->setKeepInScreen(true);
    return m_central;
}

void NarvBoxMiniSearchWidget::present()
{
    if (isHidden())
        show();
    // Activated before the field takes focus, so that typing goes to this window at once. The bar
    // pointer is null until createContentWidget has run.
    activateWindow();
    raise();
    if (m_searchBar) {
        m_searchBar->focusField();
        // Handed over at each opening, because the same window can be opened from a different
        // place next time.
        m_searchBar->setEntryTag(m_entryTag);
    }
}

// Centres on kFullHeight instead of the current height, leaving room for the results below the
// bar. Unscaled, a centre at y 500 puts the top at 500 - 241 = 259. Clearing m_firstShow makes a
// later showWidget keep this place.
void NarvBoxMiniSearchWidget::showAt(const QPoint& centre)
{
    m_firstShow = false;
    move(centre.x() - width() / 2, centre.y() - px(kFullHeight) / 2);
    keepInsideScreen();
    present();
}

// Only a window that has not been placed yet is centred; after that it reappears where it was
// left.
void NarvBoxMiniSearchWidget::showWidget()
{
    if (m_firstShow) {
        m_firstShow = false;
        moveToScreenCenter();
    }
    present();
}

void NarvBoxMiniSearchWidget::showEvent(QShowEvent* event)
{
    NarvBoxShadowWidget::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimising, and are
    // not counted as openings.
    if (!event->spontaneous())
        narvbox::postUsageEvent("narvbox_miniwidget_searchpanel_show",
                                {{"source", m_entryTag}, {"islogined", loggedInText()}});
}

void NarvBoxMiniSearchWidget::keyPressEvent(QKeyEvent* event)
{
    const bool escape = event->key() == Qt::Key_Escape;
    // The modifiers must be exactly Control, so Ctrl+Shift+F4 does not close.
    const bool controlF4 = event->key() == Qt::Key_F4 && event->modifiers() == Qt::ControlModifier;
    if (escape || controlF4)
        emit sigCloseByKeyboard();
    NarvBoxShadowWidget::keyPressEvent(event);
}

// Hides without destroying, so theWindow() still holds the window with its position for the next
// showFor.
void NarvBoxMiniSearchWidget::onCloseBtnClicked()
{
    hide();
    narvbox::postUsageEvent("narvbox_miniwidget_searchpanel_close", {{"islogined", loggedInText()}});
}
