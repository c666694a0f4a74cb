/*
 * Asks the user to confirm turning cloud sync off and reports one answer, KeepOn or CloseSync. The
 * constructor builds the whole dialog; each answer button, Escape and the window's close event
 * lead to finish(), which posts usage events, emits sigCloudSyncResult() and ends the dialog, and
 * m_finished lets the first answer through and drops later ones. A feedback link appears when the
 * remote configuration supplies one, and using it leaves the question open. When the dialog was
 * given a source, showing it also reads the account's cloud space figures and reports them with
 * the page view.
 */
#include "features/conflict/cloud_sync_retain_dlg.h"

#include "core/core_base.h"
#include "core/helpers/cloud_space.h"
#include "core/helpers/conversions.h"
#include "core/settings/conflict_settings.h"
#include "core/settings/remote_managers.h"
#include "core/usage_event.h"
#include "platform/runtime/process.h"
#include "platform/runtime/product.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/button_keys.h"
#include "platform/ui/widgets/shadow_border.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/resource_loader.h"
#include "uikit/widgets/flat_button.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QUrl>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

/// The remote configuration's project of these switches.
constexpr int kConfigGroup = 65051;
// Less free room than this counts as full in spaceState().
constexpr quint64 kOneMiB = 1024 * 1024;

int scaled(int value)
{
    // Rounds to whole pixels: a scaled value of 37.5 gives 38.
    return qRound(KLiteStyle::dpiScaled(value));
}

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font = QApplication::font();
    font.setPixelSize(scaled(pixels));
    font.setBold(bold);
    return font;
}

/// Read once a process, and only where feedback may be asked for at all.
struct FeedbackConfig
{
    bool enabled = false;
    QString buttonText;
    QString url;
};

const FeedbackConfig& feedbackConfig()
{
    // A local static is initialised once, on the first call, so a changed configuration takes
    // effect in the next process. It also means that onFeedbackBtnClicked() gets the same url that
    // build() tested.
    static const FeedbackConfig config = [] {
        FeedbackConfig read;
        // Without this switch, or in the international interface, the defaults stand: enabled
        // stays false and the remote values are not asked for.
        if (!qzr::kcmc::support("EtGetFeedbackSwtichConfig") || qzr::i18n::internationalUi())
            return read;
        read.enabled = cloudModuleConfigBool(kConfigGroup, "bFeedbackEnabled", false);
        read.buttonText = cloudModuleConfigValue(kConfigGroup, "feedbackButtonText", {}).toString();
        read.url = cloudModuleConfigValue(kConfigGroup, "feedbackQuestionnaireUrl", {}).toString();
        return read;
    }();
    return config;
}

// Makes the two answer buttons: main picks the filled look, the other one gets a thin frame. The
// width is fixed from the text given here, so a text changed later would need the button sized
// again.
NarvBoxFlatButton* button(QWidget* parent, const QString& text, bool main)
{
    auto* button = new NarvBoxFlatButton(parent);
    button->setText(text);
    button->setFont(pixelFont(14));
    const QMargins margins = button->contentsMargins();
    // The font has to be set before this line, as the text is measured in it. A text of 60 pixels
    // with no margins and a scale of 1 gives 60 + 2 * 16 = 92.
    button->setFixedSize(QFontMetrics(button->font()).horizontalAdvance(text) + margins.left() + margins.right()
                             + 2 * scaled(16),
                         scaled(32));
    button->setBorderRadius(scaled(4));
    button->setCursor(Qt::PointingHandCursor);
    const QString theme = main ? "KLiteButton_General" : "KLiteButton_Text_Assist";
    button->setBackgroundColors(
        Draw::getColorFromTheme(theme, "background", main ? QColor("#2563eb") : Qt::white),
        Draw::getColorFromTheme(theme, "background-hover", main ? QColor("#1d55d3") : QColor("#eef0f4")));
    button->setTextColors(Draw::getColorFromTheme(theme, "text", main ? Qt::white : QColor("#1c2330")));
    if (!main) {
        button->setBorderStyle(NarvBoxFlatButton::RoundedFrame);
        button->setBorderWidth(1);
        button->setBorderColors(QColor("#c8cdd6"));
    }
    return button;
}

} // namespace

KCommonCloudSyncRetainDlg::KCommonCloudSyncRetainDlg(QWidget* parent, const QString& source)
    : QDialog(parent)
    , m_source(source)
{
    connect(NarvBoxResourceLoader::instance(), &NarvBoxResourceLoader::skinChanged, this,
            &KCommonCloudSyncRetainDlg::onSkinChanged);
    // With no frame and a translucent background, the window's shape is what paintEvent() draws,
    // which leaves the corners see-through.
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    // The width must be fixed before build(), whose last step works out the height from width().
    setFixedWidth(scaled(440));
    build();
}

void KCommonCloudSyncRetainDlg::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(scaled(24), scaled(24), scaled(24), scaled(24));
    column->setSpacing(0);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(0, 0, 0, scaled(8));
    m_warningIcon = new QLabel(this);
    m_warningIcon->setFixedSize(scaled(16), scaled(16));
    m_title = new QLabel(tr("Are you sure you want to turn off document cloud synchronization? Closing will have the "
                            "following impacts"),
                         this);
    m_title->setFont(pixelFont(16, true));
    // A screen reader tells the person which window it is by its name.
    setWindowTitle(m_title->text());
    m_title->setWordWrap(true);
    // A wrapping label takes its height from a fixed width: what is left beside the icon and the close button.
    m_title->setFixedWidth(scaled(qzr::kcmc::support("CloudSyncDlgTitleFixedWidth") ? 288 : 340));
    m_close = new NarvBoxFlatButton(this);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(tr("Close"));
    m_close->setBackgroundColors(
        QColor(Qt::transparent),
        Draw::getColorFromTheme("CommonThemePalette", "kd-color-state-normal", QColor(0, 0, 0, 15)));
    m_close->setBorderRadius(scaled(4));
    connect(m_close, &NarvBoxFlatButton::clicked, this, &KCommonCloudSyncRetainDlg::onWindowCloseBtnClicked);
    titleRow->addWidget(m_warningIcon, 0, Qt::AlignTop);
    titleRow->addSpacing(scaled(8));
    titleRow->addWidget(m_title, 1);
    titleRow->addSpacing(scaled(12));
    titleRow->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    const QString texts[] = {
        tr("Documents cannot be automatically synchronized, affecting cross-device access"),
        tr("Documents cannot be automatically backed up to the cloud, and documents are easily lost"),
        tr("Historical versions of documents cannot be automatically saved and past edits cannot be traced")};
    for (const QString& text : texts) {
        auto* row = new QHBoxLayout;
        row->setSpacing(scaled(8));
        auto* dot = new QLabel(this);
        dot->setFixedSize(scaled(4), scaled(4));
        auto* label = new QLabel(text, this);
        label->setFont(pixelFont(14));
        label->setWordWrap(true);
        // The list is still empty for the first row alone, as the label is appended at the end of
        // each pass. Dot, gap and text make 4 + 8 + 380 = 392, the dialog's 440 less its two
        // margins of 24.
        if (m_consequences.isEmpty())
            label->setMinimumWidth(scaled(380));
        else
            label->setFixedWidth(scaled(380));
        row->addWidget(dot, 0, Qt::AlignVCenter);
        row->addWidget(label);
        column->addLayout(row);
        m_dots << dot;
        m_consequences << label;
    }
    column->addSpacing(scaled(4));

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, scaled(8), 0, 0);
    buttons->setSpacing(0);
    const FeedbackConfig& feedback = feedbackConfig();
    // The feedback widgets stay null unless the switch, the text and the url are all there.
    // setIcons(), onSkinChanged() and hasFeedback() go by that null.
    if (feedback.enabled && !feedback.buttonText.isEmpty() && !feedback.url.isEmpty()) {
        m_feedbackIcon = new QLabel(this);
        m_feedbackIcon->setFixedSize(scaled(16), scaled(16));
        m_feedbackIcon->setProperty("qtspyName", "FeedbackBtn");
        m_feedback = new NarvBoxFlatButton(this);
        m_feedback->setText(feedback.buttonText);
        m_feedback->setFont(pixelFont(14));
        m_feedback->setContentAlignment(NarvBoxFlatButton::ContentAtLeft);
        m_feedback->setCursor(Qt::PointingHandCursor);
        connect(m_feedback, &NarvBoxFlatButton::clicked, this, &KCommonCloudSyncRetainDlg::onFeedbackBtnClicked);
        buttons->addWidget(m_feedbackIcon);
        buttons->addSpacing(scaled(8));
        buttons->addWidget(m_feedback);
    }
    buttons->addStretch();
    m_keepOn = button(this, tr("Keep On"), true);
    // Focus asked for before the dialog is shown takes effect once its window is active, so the
    // keyboard starts at the answer that keeps sync on.
    m_keepOn->setFocus();
    // The second argument sets this text apart from the tooltip "Close" above, so that translators
    // can word the two differently.
    m_closeSync = button(this, tr("Close", "turns sync off"), false);
    connect(m_keepOn, &NarvBoxFlatButton::clicked, this, &KCommonCloudSyncRetainDlg::onKeepOnBtnClicked);
    connect(m_closeSync, &NarvBoxFlatButton::clicked, this, &KCommonCloudSyncRetainDlg::onCloseSyncBtnClicked);
    buttons->addWidget(m_keepOn);
    buttons->addSpacing(scaled(12));
    buttons->addWidget(m_closeSync);
    column->addLayout(buttons);

    onSkinChanged();
    setIcons(NarvBoxResourceLoader::loadIcon("close_normal;close_active;close_select"),
             NarvBoxResourceLoader::loadIcon("retain_warning"), NarvBoxResourceLoader::loadIcon("retain_bullet"),
             NarvBoxResourceLoader::loadIcon("retain_feedback"));
    // This has to follow setIcons(), which has just sized the button to 16. The built-in icon thus
    // ends at 24, while one handed to setIcons() later gets 16.
    m_close->setIconSize({scaled(24), scaled(24)});
    m_close->setFixedSize(scaled(24), scaled(24));
    auto* shadow = new KLiteShadowBorder(this, false, 8);
    shadow->setRadius(scaled(12));
    // A wrapped label's own guess of its height holds only at the width that it guesses, not at the dialog's.
    setFixedHeight(column->totalHeightForWidth(width()));
}

void KCommonCloudSyncRetainDlg::setIcons(const QIcon& close, const QIcon& warning, const QIcon& bullet,
                                         const QIcon& feedback)
{
    if (!close.isNull()) {
        m_close->setIcon(close);
        m_close->setIconSize({scaled(16), scaled(16)});
        m_close->setFixedSize(m_close->iconSize());
    }
    if (!warning.isNull())
        m_warningIcon->setPixmap(warning.pixmap(m_warningIcon->size()));
    if (!bullet.isNull()) {
        for (QLabel* dot : std::as_const(m_dots))
            dot->setPixmap(bullet.pixmap(dot->size()));
    }
    if (!feedback.isNull() && m_feedbackIcon)
        m_feedbackIcon->setPixmap(feedback.pixmap(m_feedbackIcon->size()));
}

void KCommonCloudSyncRetainDlg::onSkinChanged()
{
    const QColor primary = Draw::getColorFromTheme("CommonThemePalette", "kd-color-text-primary", QColor("#1c2330"));
    for (QLabel* label : QList<QLabel*>{m_title} + m_consequences) {
        // The label's own palette is copied and one role changed, so its other colours stay as
        // they are.
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, primary);
        label->setPalette(palette);
    }
    if (m_feedback)
        m_feedback->setTextColors(
            Draw::getColorFromTheme("CommonThemePalette", "kd-color-text-public", QColor("#2563eb")));
}

void KCommonCloudSyncRetainDlg::finish(ResultType result, const QString& buttonName, const QString& status)
{
    // The flag is set before anything is sent, so a second answer that arrives while this one is
    // being handled is dropped. It is not reset: one dialog object gives one answer.
    if (std::exchange(m_finished, true))
        return;
    narvbox::postUsageEvent("filecloudsync_button_click", {{"button_name", buttonName}, {"data1", accountType()}});
    if (!status.isEmpty())
        narvbox::postUsageEvent("cloudsync_retain_click", {{"status", status}});
    // Receivers run before done() ends the dialog. KeepOn has the value of QDialog::Rejected, 0,
    // and CloseSync that of QDialog::Accepted, 1, so exec() returns the same answer as the signal.
    emit sigCloudSyncResult(result);
    done(result);
}

void KCommonCloudSyncRetainDlg::onKeepOnBtnClicked()
{
    finish(KeepOn, "confirmclose_window_retain", "keep_on");
}

void KCommonCloudSyncRetainDlg::onCloseSyncBtnClicked()
{
    finish(CloseSync, "confirmclose_window_confirm", "close");
}

void KCommonCloudSyncRetainDlg::onWindowCloseBtnClicked()
{
    // Leaving without a choice keeps sync on. The empty status holds back the
    // cloudsync_retain_click event, which stands for a press on one of the two answer buttons.
    finish(KeepOn, "confirmclose_window_close", {});
}

void KCommonCloudSyncRetainDlg::onFeedbackBtnClicked()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Drops the second half of a double click, so the page opens once. With an interval of 400,
    // clicks at 1000 and 1300 count as one; a click at 1500 passes, since the dropped one did not
    // move the mark.
    if (now - m_lastFeedbackClick <= QApplication::doubleClickInterval())
        return;
    m_lastFeedbackClick = now;
    const QString url = feedbackConfig().url;
    const QUrl parsed(url, QUrl::TolerantMode);
    // A text without a scheme can parse as a valid relative path, but then it has no host, and
    // nothing is opened for it.
    if (parsed.isValid() && !parsed.host().isEmpty()) {
        // The questionnaire opens in the suite's page browser, whichever page asked.
        qzr::ksafe::KProcess::StartDetach(
            qzr::dirs::compactLaunchExePath(),
            {"/velarium", "plugin://pageBrowser?" + narvbox::NarvBoxHelper::toBase64(url), "/:showtofront"});
    }
    // The click is counted whether or not a page was opened.
    narvbox::postUsageEvent("filecloudsync_button_click", {{"button_name", "filecloudsync_offsurvey"}});
}

void KCommonCloudSyncRetainDlg::keyPressEvent(QKeyEvent* event)
{
    if (zoreroz::pressFocusedButton(this, event))
        return;
    // Escape is caught here because QDialog would answer it with reject(), which goes past
    // finish() and so past the signal and the usage events.
    if (event->key() == Qt::Key_Escape)
        return onWindowCloseBtnClicked();
    QDialog::keyPressEvent(event);
}

void KCommonCloudSyncRetainDlg::closeEvent(QCloseEvent* event)
{
    // finish() hides the dialog first, so QDialog::closeEvent() finds it invisible and accepts the
    // event rather than calling reject().
    onWindowCloseBtnClicked();
    QDialog::closeEvent(event);
}

void KCommonCloudSyncRetainDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Draw::getColorFromTheme("KLiteContentDlg", "background", Qt::white));
    painter.drawRoundedRect(rect(), scaled(12), scaled(12));
}

void KCommonCloudSyncRetainDlg::showEvent(QShowEvent* event)
{
    // refreshSpace() goes first, since spaceState() below works on the members that it fills.
    if (!m_source.isEmpty()) {
        refreshSpace();
        narvbox::postUsageEvent("filecloudsync_page_show", {{"page_name", "confirmclose_window"},
                                                            {"data1", accountType()},
                                                            {"data2", m_source},
                                                            {"data3", spaceState(m_used, m_total, m_threshold)}});
    }
    QDialog::showEvent(event);
}

void KCommonCloudSyncRetainDlg::refreshSpace()
{
    if (narvbox::signedInUserId().isEmpty())
        return;
    narvbox::readCloudSpaceCache(m_used, m_total);
    // With more used than there is, spaceState() answers before it looks at the threshold, so the
    // setting is not read.
    if (m_used <= m_total)
        m_threshold = narvbox::settings::spaceThreshold.value();
}

QString KCommonCloudSyncRetainDlg::spaceState(quint64 used, quint64 total, quint64 threshold)
{
    // The order of the two tests matters, as the figures are unsigned: with 5 used of 3, total -
    // used would wrap round to a huge number and pass for plenty of room.
    if (used >= total || total - used < kOneMiB)
        return "fulled";
    // Exactly the threshold left is still "lackspace": with 8 GiB used of 10 and a threshold of 2
    // GiB, 2 > 2 is false. A threshold of 1 GiB makes the same figures "blank".
    return total - used > threshold ? "blank" : "lackspace";
}

QString KCommonCloudSyncRetainDlg::accountType()
{
    const KDrelIpcLoginCache login = narvbox::loginInfo();
    if (!login.loggedIn)
        return "other";
    // Both flags are needed for "mixed"; an account with multiAccount alone ends as "personal".
    if (login.companyAccount && login.multiAccount)
        return "mixed";
    return login.companyAccount ? "corp" : "personal";
}
