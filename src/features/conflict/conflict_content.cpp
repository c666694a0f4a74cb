/*
 * Shows the two pages on which a user settles a file conflict, each with a header for the file, a
 * pair of rows to choose from and a confirm button. initData() fills the header and sends the
 * record to the rows through sigInitOpenWayData(). A chosen row marks itself and signals the page,
 * which stores the way in m_current, adapts its controls and emits sigSelected() so that the other
 * row clears its mark. Confirming fixes the choice and emits sigFinished(). Pages and rows create
 * their widgets late, in ensureUi(), so code that touches a label or button has to call that
 * first.
 */
#include "features/conflict/conflict_content.h"

#include "core/core_base.h"
#include "core/helpers/widgets.h"
#include "features/conflict/conflict_helpers.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/button_keys.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/file_type_icons.h"
#include "uikit/skin/resource_loader.h"
#include "uikit/widgets/accessible_role.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>

namespace Draw = PyraLiteUi::KDrawHelper;
using namespace KFileConflictDlgDef;

namespace {

int scaled(int value)
{
    return qRound(KLiteStyle::dpiScaled(value));
}

/// The skin's font of (class, property) over the widget's own at \a pixels, and its colour.
void applyStyle(QWidget* label, const QString& theme, const QString& property, int pixels, const QColor& fallback)
{
    // Starts from the parent's font rather than the label's own, which an earlier call has already
    // styled, so that repeated skin changes do not build on one another.
    QFont font = label->parentWidget() ? label->parentWidget()->font() : label->font();
    font.setPixelSize(scaled(pixels));
    label->setFont(Draw::getFontFromTheme(theme, property, font));
    narvbox::NarvBoxHelper::setPaletteColor(label, QPalette::WindowText,
                                            Draw::getColorFromTheme(theme, property, fallback));
}

QLabel* plainLabel(QWidget* parent, int height = 0)
{
    auto* label = new QLabel(parent);
    // File names and user names are shown as typed; with automatic detection, a name that looks
    // like markup would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    if (height > 0)
        label->setFixedHeight(scaled(height));
    return label;
}

QString elided(const QString& text, const QFont& font, Qt::TextElideMode mode, int pixels)
{
    // The width is in real pixels, so callers pass it through scaled() first.
    return QFontMetrics(font).elidedText(text, mode, pixels);
}

/// "%1 %2 modified %3" for one version.
QString versionLine(const QDateTime& time, const QString& who, quint64 size)
{
    // One arg() call with three strings fills the places in a single pass. Chained calls would
    // also replace a "%1" or "%3" that happens to stand in a user's name.
    return QObject::tr("%1 %2 modified %3")
        .arg(formatConflictModifyTime(time), who, formatConflictFileSize(size, true, 2));
}

// Gives an empty name for a way that the page in question does not offer:
// OpenWay_UseCloudAndSaveLocal has save_as_icon after a save and nothing otherwise.
// onSkinChanged() turns an empty name into an empty pixmap.
QString rowIconName(OpenWay way, bool afterSave)
{
    switch (way) {
    case OpenWay_UseCloudDuplicate:
        return afterSave ? QString() : QStringLiteral("conflict_cloud");
    case OpenWay_UseLocal:
        return afterSave ? QStringLiteral("save_icon") : QStringLiteral("conflict_local");
    case OpenWay_UseCloudAndSaveLocal:
        return afterSave ? QStringLiteral("save_as_icon") : QString();
    default:
        return {};
    }
}

// Sets everything about the confirm button but its width, which depends on the text and on the
// font set here. Callers therefore measure and fix the width after this call.
void styleConfirmButton(NarvBoxFlatButton* button, const QString& theme, int defaultRadius)
{
    QFont font = button->font();
    font.setPixelSize(scaled(14));
    button->setFont(Draw::getFontFromTheme(theme, "confirmBtn-text", font));
    button->setFixedHeight(scaled(30));
    button->setBorderStyle(NarvBoxFlatButton::NoBorder);
    button->setBorderWidth(scaled(Draw::getHintFromTheme(theme, "confirmBtn-borderWidth", 1)));
    button->setBorderRadius(scaled(Draw::getHintFromTheme(theme, "confirmBtn-borderRadius", defaultRadius)));
    const auto colour = [&](const char* name, const char* fallback) {
        return Draw::getColorFromTheme(theme, name, QColor(fallback));
    };
    button->setTextColors(colour("confirmBtn-text", "#FFFFFF"), colour("confirmBtn-text-hover", "#FFFFFF"),
                          colour("confirmBtn-text-clicked", "#FFFFFF"), colour("confirmBtn-text-disable", "#B2B2B2"));
    button->setBorderColors(colour("confirmBtn-border", "#417FF9"), colour("confirmBtn-border-hover", "#608DFA"),
                            colour("confirmBtn-border-clicked", "#1F72F1"),
                            colour("confirmBtn-border-disbale", "#E5E5E5"));
    button->setBackgroundColors(
        colour("confirmBtn-background", "#417FF9"), colour("confirmBtn-background-hover", "#608DFA"),
        colour("confirmBtn-background-clicked", "#1F72F1"), colour("confirmBtn-background-disable", "#E5E5E5"));
}

int textWidth(const NarvBoxFlatButton* button)
{
    // The bare text, without margins or padding; callers add their own.
    return QFontMetrics(button->font()).horizontalAdvance(button->text());
}

void styleFileIcon(KFileConflictOpacityIconWidget* icon, const QString& theme)
{
    // The hint is a percentage: 60 gives 0.6, and a value above 100 is cut to 1.0.
    icon->setOpacity(std::min(Draw::getHintFromTheme(theme, "fileIconOpacity", 100), 100) / 100.0);
}

} // namespace

// ---- Small parts -------------------------------------------------------------------------------------------------

void KFileConflictOpacityIconWidget::setIcon(const QIcon& icon)
{
    m_icon = icon;
    update();
}

void KFileConflictOpacityIconWidget::setOpacity(double opacity)
{
    // Spares a repaint when a new skin asks for the same opacity.
    if (qFuzzyCompare(m_opacity, opacity))
        return;
    m_opacity = opacity;
    update();
}

void KFileConflictOpacityIconWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.setRenderHint(QPainter::Antialiasing);
    // QIcon does not enlarge its pixmaps, so a smaller one can come back; drawing it into rect()
    // stretches it over the whole widget.
    painter.drawPixmap(rect(), m_icon.pixmap(size()));
}

KFileConflictCheckBox::KFileConflictCheckBox(QWidget* parent)
    : NarvBoxFlatButton(parent)
{
    setIconSize({scaled(16), scaled(16)});
    setSpacing(scaled(6));
    setContentsMargins(0, 0, 0, 0);
    setCheckable(true);
    setContentAlignment(ContentAtLeft);
    setCursor(Qt::PointingHandCursor);
    connect(this, &KFileConflictCheckBox::toggled, this, &KFileConflictCheckBox::onChecked);
    connect(NarvBoxResourceLoader::instance(), &NarvBoxResourceLoader::skinChanged, this,
            &KFileConflictCheckBox::onSkinChanged);
    // No toggle has happened yet, so this call is what gives the new box its first icon, along
    // with its font and colour.
    onSkinChanged();
}

void KFileConflictCheckBox::onChecked(bool checked)
{
    setIcon(NarvBoxResourceLoader::loadIcon(checked ? "ck_checked;ck_checked_hover;ck_checked_click"
                                                    : "ck_uncheck;ck_uncheck_hover;ck_uncheck_click"));
}

void KFileConflictCheckBox::onSkinChanged()
{
    const QString theme = parentWidget() ? parentWidget()->metaObject()->className() : metaObject()->className();
    QFont font = this->font();
    font.setPixelSize(scaled(12));
    setFont(font);
    setTextColors(Draw::getColorFromTheme(theme, ::KDrawHelper::Prop_Text, QColor("#4F5D79")));
    // A change of skin does not emit toggled(), so the icon for the present state is loaded again
    // by hand.
    onChecked(isChecked());
    update();
}

KFileConflictOpenWayTagItemWidget::KFileConflictOpenWayTagItemWidget(QWidget* parent, const QString& text)
    : NarvBoxFlatButton(parent)
{
    setText(text);
    // A tag is a button by class but serves as a label: keeping it out of the focus chain lets Tab
    // go from row to row.
    setFocusPolicy(Qt::NoFocus);
    connect(NarvBoxResourceLoader::instance(), &NarvBoxResourceLoader::skinChanged, this,
            &KFileConflictOpenWayTagItemWidget::onSkinChanged);
    onSkinChanged();
}

void KFileConflictOpenWayTagItemWidget::onSkinChanged()
{
    const QString theme = metaObject()->className();
    QFont font = QApplication::font();
    font.setPixelSize(scaled(10));
    setFont(Draw::getFontFromTheme(theme, ::KDrawHelper::Prop_Text, font));
    setFixedHeight(scaled(16));
    setBorderStyle(RoundedFrame);
    setBorderWidth(scaled(Draw::getHintFromTheme(theme, ::KDrawHelper::Prop_BorderWidth, 1)));
    setBorderRadius(scaled(Draw::getHintFromTheme(theme, ::KDrawHelper::Prop_BorderRadius, 2)));
    // Asks for a property's four states. Hover and clicked share the normal colour as their
    // default, while disabled has one of its own.
    const auto colours = [&](const QString& property, const char* normal, const char* disabled) {
        return std::array{Draw::getColorFromTheme(theme, property, QColor(normal)),
                          Draw::getColorFromTheme(theme, property + "-hover", QColor(normal)),
                          Draw::getColorFromTheme(theme, property + "-clicked", QColor(normal)),
                          Draw::getColorFromTheme(theme, property + "-disable", QColor(disabled))};
    };
    const auto text = colours(::KDrawHelper::Prop_Text, "#417FF9", "#B2B2B2");
    const auto border = colours(::KDrawHelper::Prop_Border, "#417FF9", "#E5E5E5");
    const auto background = colours(::KDrawHelper::Prop_Background, "#FFFFFF", "#E5E5E5");
    setTextColors(text[0], text[1], text[2], text[3]);
    setBorderColors(border[0], border[1], border[2], border[3]);
    setBackgroundColors(background[0], background[1], background[2], background[3]);
    // Comes after the font has been set, since the text is measured in it. A text of 41 pixels at
    // a scale of 1 gives a tag 49 wide.
    setFixedWidth(textWidth(this) + scaled(8));
    update();
}

// ---- Rows --------------------------------------------------------------------------------------------------------

KFileConflictSelectItemWidget::KFileConflictSelectItemWidget(OpenWay openWay, QWidget* parent)
    : KFileConflictSelectItemWidget(openWay, parent, false)
{
}

// Creates no labels yet: until ensureUi() has run, the label pointers are null, and title() and
// detail() return empty strings.
KFileConflictSelectItemWidget::KFileConflictSelectItemWidget(OpenWay openWay, QWidget* parent, bool afterSave)
    : QWidget(parent)
    , m_afterSave(afterSave)
    , m_openWay(openWay)
{
    // Has Qt repaint the row when the pointer enters or leaves, which the highlight in
    // paintEvent() needs.
    setAttribute(Qt::WA_Hover);
    // A row is chosen with the keyboard as with the pointer: Tab to it, Space or Enter.
    setFocusPolicy(Qt::StrongFocus);
    narvbox::setAccessibleRole(this, QAccessible::RadioButton);
    narvbox::setAccessibleChecked(this, false);
    connect(NarvBoxResourceLoader::instance(), &NarvBoxResourceLoader::skinChanged, this,
            &KFileConflictSelectItemWidget::onSkinChanged);
}

QString KFileConflictSelectItemWidget::title() const
{
    return m_title ? m_title->text() : QString();
}

QString KFileConflictSelectItemWidget::detail() const
{
    return m_detail ? m_detail->text() : QString();
}

QStringList KFileConflictSelectItemWidget::tags() const
{
    QStringList texts;
    for (const auto* tag : findChildren<KFileConflictOpenWayTagItemWidget*>())
        texts << tag->text();
    return texts;
}

void KFileConflictSelectItemWidget::setVisible(bool visible)
{
    // show() arrives here too, so a row has its parts before it first appears, even when no record
    // has been given to it.
    if (visible)
        ensureUi();
    QWidget::setVisible(visible);
}

void KFileConflictSelectItemWidget::ensureUi()
{
    // The mark is set before initUi() runs. onSkinChanged() returns while it is unset, so the call
    // at the end of initUi() would otherwise leave the row without fonts, colours and icons.
    if (!std::exchange(m_built, true))
        initUi();
}

void KFileConflictSelectItemWidget::initUi()
{
    setFixedHeight(scaled(64));
    m_icon = new QLabel(this);
    m_icon->setFixedSize(scaled(24), scaled(24));
    m_title = plainLabel(this);
    m_detail = plainLabel(this);
    // KFileConflictSelectItemWidgetV2 cuts its texts to this same width, so the two have to change
    // together.
    if (m_afterSave)
        m_detail->setMaximumWidth(scaled(320));
    m_check = new QLabel(this);
    m_check->setFixedSize(scaled(24), scaled(24));
    // The row may have been selected before its parts existed, as rowList() does with the initial
    // choice; the mark catches up here.
    m_check->setVisible(m_selected);

    auto* titleLine = new QHBoxLayout;
    titleLine->setContentsMargins(0, 0, 0, 0);
    titleLine->setSpacing(0);
    titleLine->addWidget(m_title, 0, Qt::AlignLeft | Qt::AlignVCenter);
    titleLine->addSpacing(scaled(6));
    // Rows of the page after a save have no tags, so m_tags stays null for them and addTag() must
    // not be called on one.
    if (!m_afterSave) {
        m_tags = new QHBoxLayout;
        m_tags->setContentsMargins(0, 0, 0, 0);
        m_tags->setSpacing(scaled(4));
        titleLine->addLayout(m_tags);
    }
    titleLine->addStretch();

    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(scaled(6));
    text->addSpacing(scaled(2));
    text->addLayout(titleLine);
    text->addWidget(m_detail, 0, Qt::AlignLeft | Qt::AlignVCenter);
    text->addStretch();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(scaled(14), scaled(12), scaled(14), scaled(12));
    row->setSpacing(0);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addSpacing(scaled(8));
    row->addLayout(text);
    row->addStretch();
    row->addWidget(m_check, 0, Qt::AlignVCenter);
    onSkinChanged();
}

void KFileConflictSelectItemWidget::addTag(const QString& text)
{
    m_tags->addWidget(new KFileConflictOpenWayTagItemWidget(this, text));
}

// Fills the row from a record and may be called again with another one. Both rows work out the
// same two winners, the bigger and the later version, and each compares them with its own way, so
// that each tag lands on one row.
void KFileConflictSelectItemWidget::onInitOpenWayData(const KFileConflictStruct& record)
{
    ensureUi();
    const QFont detailFont = m_detail->font();
    // The name keeps to its room in the line, and the whole line, with the whole name, is the tooltip.
    const auto showLine = [&](const QDateTime& time, const QString& name, quint64 size) {
        m_detail->setText(versionLine(time, elided(name, detailFont, Qt::ElideRight, scaled(75)), size));
        const QString whole = versionLine(time, name, size);
        // The tooltip appears when the name has been cut; when the line already shows the whole
        // name, the tooltip is cleared, also one left from an earlier record.
        m_detail->setToolTip(whole == m_detail->text() ? QString() : whole);
    };
    if (m_openWay == OpenWay_UseCloudDuplicate) {
        m_title->setText(record.titleCloudCustom.isEmpty() ? tr("Use Cloud Duplicate") : record.titleCloudCustom);
        showLine(record.cloudVersionTime, record.lastCloudModifer, record.cloudVersionSize);
    } else if (m_openWay == OpenWay_UseLocal) {
        m_title->setText(record.titleLocalCustom.isEmpty() ? tr("Use Local file") : record.titleLocalCustom);
        // The local line carries the name of the signed-in user, where the cloud line has the last
        // modifier from the record.
        showLine(record.localModifyTime, narvbox::loginInfo().userName, record.localVersionSize);
    } else {
        m_title->clear();
        m_detail->clear();
        m_detail->setToolTip({});
    }
    // The row paints its own state and is not a standard control, so a screen reader gets the
    // texts of its labels from here.
    setAccessibleName(m_title->text());
    setAccessibleDescription(m_detail->text());

    // Tags of an earlier record go first, or a second call would add to them. Deleting a widget
    // also takes it out of its layout.
    qDeleteAll(findChildren<KFileConflictOpenWayTagItemWidget*>());
    // Equal sizes count for the local version.
    const OpenWay bigger =
        record.cloudVersionSize > record.localVersionSize ? OpenWay_UseCloudDuplicate : OpenWay_UseLocal;
    // Equal times go to the bigger version. Cloud 3 MB at 10:00 against local 2 MB at 10:05 puts
    // "File Bigger" on the cloud row and "File Later" on the local one; with both at 10:00, the
    // cloud row gets both tags.
    const OpenWay later = record.cloudVersionTime == record.localModifyTime  ? bigger
                          : record.localModifyTime < record.cloudVersionTime ? OpenWay_UseCloudDuplicate
                                                                             : OpenWay_UseLocal;
    if (m_openWay == bigger)
        addTag(tr("File Bigger"));
    if (m_openWay == later) {
        addTag(tr("File Later"));
        if (!m_selected) {
            // The later version becomes the choice, but only once control is back in the event
            // loop. By then initData() has finished sending the record to both rows, and the page
            // can pass the choice on as if it had been clicked. With this row as the context
            // object, the call is dropped if the row is destroyed first.
            QTimer::singleShot(0, this, [this] {
                setSelected(true);
                emit sigDelaySelectItem(m_openWay);
            });
        }
    }
}

void KFileConflictSelectItemWidget::onSkinChanged()
{
    // The skin can change before the row has been built; there is nothing to style then, and
    // initUi() calls this again at its end.
    if (!m_built)
        return;
    // The class name comes from the object's own meta object, so a subclass that has one is styled
    // under its own name.
    const QString theme = metaObject()->className();
    applyStyle(m_title, theme, ::KDrawHelper::Prop_Title, 14, QColor("#36425A"));
    applyStyle(m_detail, theme, "detail-text", 12, QColor("#8B97AF"));
    const QString icon = rowIconName(m_openWay, m_afterSave);
    m_icon->setPixmap(icon.isEmpty() ? QPixmap() : NarvBoxResourceLoader::loadIcon(icon).pixmap(m_icon->size()));
    m_check->setPixmap(NarvBoxResourceLoader::loadIcon("conflict_check").pixmap(m_check->size()));
    for (auto* tag : findChildren<KFileConflictOpenWayTagItemWidget*>())
        tag->onSkinChanged();
    update();
}

void KFileConflictSelectItemWidget::onSigSelected(OpenWay openWay)
{
    // Clears and does not set: the chosen row has marked itself before the page sends this signal.
    if (openWay != m_openWay)
        setSelected(false);
}

void KFileConflictSelectItemWidget::setSelected(bool selected)
{
    m_selected = selected;
    // Selection may come before the parts exist; m_selected keeps it until initUi() reads it.
    if (m_check)
        m_check->setVisible(selected);
    narvbox::setAccessibleChecked(this, selected);
    update();
}

void KFileConflictSelectItemWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void KFileConflictSelectItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A choice takes a press and a release of the left button on this row. The exchange clears the
    // press, so a release without one, such as the end of an action begun elsewhere, chooses
    // nothing.
    if (event->button() == Qt::LeftButton && std::exchange(m_pressed, false)) {
        setSelected(true);
        emit sigClicked(m_openWay);
    }
    QWidget::mouseReleaseEvent(event);
}

// Other keys go on to QWidget, which ignores them, and an ignored key event travels up through the
// parents; that is how Return gets past the row.
void KFileConflictSelectItemWidget::keyPressEvent(QKeyEvent* event)
{
    // Space chooses, as with any option; Return is the dialog's, and takes its confirmation.
    if (event->key() != Qt::Key_Space)
        return QWidget::keyPressEvent(event);
    // Takes the same path as a click: the row marks itself first, as the page's answer will only
    // clear other rows.
    setSelected(true);
    emit sigClicked(m_openWay);
}

void KFileConflictSelectItemWidget::focusInEvent(QFocusEvent* event)
{
    // The frame in paintEvent() depends on hasFocus(), so gaining focus has to repaint the row,
    // and so does losing it below.
    update();
    QWidget::focusInEvent(event);
}

void KFileConflictSelectItemWidget::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void KFileConflictSelectItemWidget::enterEvent(QEvent* event)
{
    // The highlight depends on underMouse(), hence a repaint on entering and on leaving.
    update();
    QWidget::enterEvent(event);
}

void KFileConflictSelectItemWidget::leaveEvent(QEvent* event)
{
    update();
    QWidget::leaveEvent(event);
}

void KFileConflictSelectItemWidget::paintEvent(QPaintEvent* event)
{
    // A hovered row and a selected one share the same background; the check mark is what tells
    // them apart.
    if (underMouse() || m_selected) {
        const QString theme = metaObject()->className();
        const int radius = scaled(Draw::getHintFromTheme(theme, ::KDrawHelper::Prop_BorderRadius, 4));
        // The painter ends with this block. The focus frame below opens its own, and two painters
        // must not be active on one widget at once.
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing, radius > 0);
        QColor fallback("#84A7EC");
        // 25 of 255 is about a tenth, so the tint stays light behind the text.
        fallback.setAlpha(25);
        painter.fillPath(Draw::getBoundPath(rect(), radius, 15),
                         Draw::getColorFromTheme(theme, ::KDrawHelper::Prop_Background, fallback));
    }
    if (hasFocus()) {
        const QString theme = metaObject()->className();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Draw::getColorFromTheme(theme, ::KDrawHelper::Prop_Border, QColor("#417FF9")), scaled(1)));
        painter.setBrush(Qt::NoBrush);
        const qreal radius = scaled(Draw::getHintFromTheme(theme, ::KDrawHelper::Prop_BorderRadius, 4));
        // A line is drawn centred on its path. Half a pixel inwards keeps a frame one pixel wide
        // inside the widget, where its outer half would otherwise be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    QWidget::paintEvent(event);
}

// The true stands for the page after a save: no tag line, a detail text of limited width and the
// other set of icons.
KFileConflictSelectItemWidgetV2::KFileConflictSelectItemWidgetV2(OpenWay openWay, QWidget* parent)
    : KFileConflictSelectItemWidget(openWay, parent, true)
{
}

// Fills the row without tags and without choosing the later version, so the choice stays with the
// row that rowList() selected.
void KFileConflictSelectItemWidgetV2::onInitOpenWayData(const KFileConflictStruct& record)
{
    ensureUi();
    QLabel* title = titleLabel();
    QLabel* detail = detailLabel();
    if (openWay() == OpenWay_UseLocal) {
        title->setText(record.titleLocalCustom.isEmpty() ? tr("Continue to save") : record.titleLocalCustom);
        const QString pattern = tr("Continue to save changes covering \"%1\" in the cloud");
        // What the fixed words leave for the name: the pattern is measured with its placeholder
        // taken out. If those words take 250 of 320 pixels, the name is cut to 70 and the sentence
        // around it stays whole.
        const int room = scaled(320) - QFontMetrics(detail->font()).horizontalAdvance(QString(pattern).remove("%1"));
        detail->setText(pattern.arg(elided(record.lastCloudModifer, detail->font(), Qt::ElideRight, room)));
        const QString whole = pattern.arg(record.lastCloudModifer);
        detail->setToolTip(whole == detail->text() ? QString() : whole);
    } else if (openWay() == OpenWay_UseCloudAndSaveLocal) {
        title->setText(record.titleCloudCustom.isEmpty() ? tr("Save as copy") : record.titleCloudCustom);
        const QString whole = tr("At the same time, update the latest version of the cloud to the current document");
        // The limit is the maximum width that initUi() gave to the label, which is why ensureUi()
        // has to come first.
        detail->setText(elided(whole, detail->font(), Qt::ElideRight, detail->maximumWidth()));
        detail->setToolTip(whole == detail->text() ? QString() : whole);
    } else {
        title->clear();
        detail->clear();
    }
}

// ---- The pages ---------------------------------------------------------------------------------------------------

namespace {

// Builds the rows for the given ways in order and wires them to the page. Row and Content are
// template parameters so that the connections name the slots of the actual classes. The selected
// way has to be the one that the page passed to its base constructor, as nothing here tells the
// page about it.
template <typename Row, typename Content>
QWidget* rowList(Content* content, std::initializer_list<OpenWay> ways, OpenWay selected)
{
    auto* list = new QWidget(content);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaled(2));
    for (const OpenWay way : ways) {
        auto* row = new Row(way, list);
        row->setSelected(way == selected);
        column->addWidget(row);
        // The record and the choice go from the page to the rows, and clicks and delayed
        // selections come back to one slot, so the page treats both alike.
        QObject::connect(content, &Content::sigInitOpenWayData, row, &Row::onInitOpenWayData);
        QObject::connect(content, &Content::sigSelected, row, &Row::onSigSelected);
        QObject::connect(row, &Row::sigClicked, content, &Content::onSigClicked);
        QObject::connect(row, &Row::sigDelaySelectItem, content, &Content::onSigClicked);
    }
    return list;
}

/// The rows come before the confirmation in the order of Tab, as they do on the page.
void focusRowsFirst(QWidget* rows, QWidget* confirm)
{
    // The rows are created after the confirm button, and the order of Tab follows creation, so the
    // button has to be moved behind the last row.
    const auto all = rows->findChildren<KFileConflictSelectItemWidget*>();
    if (!all.isEmpty())
        QWidget::setTabOrder(all.last(), confirm);
}

QHBoxLayout* headerRow(QWidget* header, int height)
{
    header->setFixedHeight(scaled(height));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return row;
}

// Name at the top, detail at the bottom, with the stretch taking up any height left. On the first
// page 22 + 16 fill the header's 38 exactly; on the second, the header's 39 leaves one more, which
// its initUi() adds as spacing.
QVBoxLayout* nameColumn(QLabel* name, QLabel* detail)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(name);
    column->addStretch();
    column->addWidget(detail);
    return column;
}

QVBoxLayout* pageColumn(QWidget* page)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

} // namespace

// ---- The base of the pages --------------------------------------------------------------------------------------

KFileConflictContentWidgetBase::KFileConflictContentWidgetBase(OpenWay initialWay, QWidget* parent)
    : QWidget(parent)
    , m_current(initialWay)
{
    // Connected before the widgets exist, so a skin change can arrive on an unbuilt page; the
    // subclasses return early while m_confirm is null.
    connect(NarvBoxResourceLoader::instance(), &NarvBoxResourceLoader::skinChanged, this,
            &KFileConflictContentWidgetBase::onSkinChanged);
}

void KFileConflictContentWidgetBase::setVisible(bool visible)
{
    if (visible)
        ensureUi();
    QWidget::setVisible(visible);
}

void KFileConflictContentWidgetBase::ensureUi()
{
    // Set before the call, so that initUi() runs once even if something in it leads back here. The
    // call cannot move to the constructor, where a virtual function does not reach the subclass.
    if (std::exchange(m_built, true))
        return;
    initUi();
}

void KFileConflictContentWidgetBase::initData(const KFileConflictStruct& record)
{
    ensureUi();
    // Has to precede showDetails(), where the first page picks its question by dlgType().
    m_dlgType = record.dlgType;
    const QFileInfo file(record.filePath);
    m_fileIcon->setIcon(getFileListTypeIcon(file.suffix()));
    // Cut in the middle, so that a long name keeps both its beginning and its extension. The width
    // is measured in the font that initUi() has already taken from the skin.
    m_name->setText(elided(file.fileName(), m_name->font(), Qt::ElideMiddle, scaled(350)));
    showDetails(record);
    // Puts the keyboard on the confirmation each time a record is loaded.
    m_confirm->setFocus();
    emit sigInitOpenWayData(record);
}

void KFileConflictContentWidgetBase::onSigClicked(OpenWay openWay)
{
    // Stored before ensureUi(), because building the page already reads currentOpenWay() to word
    // its controls.
    m_current = openWay;
    ensureUi();
    showChoice(openWay);
    emit sigSelected(openWay);
}

void KFileConflictContentWidgetBase::onBtnConfirm()
{
    // The choice and the wish for a backup are fixed before the signal, so that a receiver can
    // read them in its slot. Until this point clicks change m_current alone.
    m_selected = m_current;
    m_reserveBackup = backupWanted();
    emit sigFinished();
}

void KFileConflictContentWidgetBase::styleCommonParts(const QString& theme)
{
    styleFileIcon(m_fileIcon, theme);
    applyStyle(m_name, theme, "fileName", 14, QColor("#36425A"));
    applyStyle(m_prompt, theme, "chooseText", 12, QColor("#8B97AF"));
}

KFileConflictContentWidget::KFileConflictContentWidget(QWidget* parent)
    : KFileConflictContentWidgetBase(OpenWay_UseCloudDuplicate, parent)
{
}

void KFileConflictContentWidget::initUi()
{
    auto* header = new QWidget(this);
    QHBoxLayout* headerLine = headerRow(header, 38);
    m_fileIcon = new KFileConflictOpacityIconWidget(header);
    m_fileIcon->setFixedSize(scaled(32), scaled(32));
    m_name = plainLabel(header, 22);
    m_path = plainLabel(header, 16);
    headerLine->addWidget(m_fileIcon, 0, Qt::AlignVCenter);
    headerLine->addSpacing(scaled(14));
    headerLine->addLayout(nameColumn(m_name, m_path));

    m_prompt = plainLabel(this, 20);

    auto* bottom = new QWidget(this);
    auto* bottomLine = new QHBoxLayout(bottom);
    bottomLine->setContentsMargins(0, 0, 0, 0);
    bottomLine->setSpacing(0);
    m_checkBox = new KFileConflictCheckBox(bottom);
    // A backup is made unless the user clears the box.
    m_checkBox->setChecked(true);
    m_notice = new QWidget(bottom);
    auto* noticeLine = new QHBoxLayout(m_notice);
    noticeLine->setContentsMargins(0, 0, 0, 0);
    noticeLine->setSpacing(0);
    m_noticeIcon = new QLabel(m_notice);
    m_noticeIcon->setFixedSize(scaled(16), scaled(16));
    m_noticeIcon->setScaledContents(true);
    m_noticeText = plainLabel(m_notice);
    m_noticeText->setText(tr("Cloud version has been safely saved to history"));
    noticeLine->addWidget(m_noticeIcon);
    noticeLine->addSpacing(scaled(4));
    noticeLine->addWidget(m_noticeText);
    m_notice->hide();
    m_confirm = new NarvBoxFlatButton(bottom);
    m_confirm->setText(tr("OK"));
    m_confirm->setCursor(Qt::PointingHandCursor);
    zoreroz::setDefaultButton(m_confirm);
    connect(m_confirm, &NarvBoxFlatButton::clicked, this, &KFileConflictContentWidgetBase::onBtnConfirm);
    bottomLine->addWidget(m_checkBox);
    bottomLine->addWidget(m_notice);
    bottomLine->addStretch();
    bottomLine->addWidget(m_confirm);

    QVBoxLayout* column = pageColumn(this);
    column->addWidget(header);
    column->addSpacing(scaled(17));
    column->addWidget(m_prompt);
    column->addSpacing(scaled(12));
    // The selected way matches the initial way in the constructor. If they differed, confirming
    // without a click would return a way other than the marked one.
    QWidget* rows = rowList<KFileConflictSelectItemWidget>(this, {OpenWay_UseCloudDuplicate, OpenWay_UseLocal},
                                                           OpenWay_UseCloudDuplicate);
    focusRowsFirst(rows, m_confirm);
    column->addWidget(rows);
    column->addSpacing(scaled(24));
    column->addWidget(bottom);
    updateCheckBoxText();
    m_confirm->setFocus();
    onSkinChanged();
}

void KFileConflictContentWidget::showDetails(const KFileConflictStruct& record)
{
    m_path->setText(elided(record.virtualPath, m_path->font(), Qt::ElideMiddle, scaled(350)));
    // The dialog type changes the question alone; the rows and their texts do not depend on it.
    m_prompt->setText(dlgType() == DlgType_LocalDirty ? tr("Please select whether to update")
                                                      : tr("Please select the action to take"));
}

void KFileConflictContentWidget::updateCheckBoxText()
{
    // The backup is of the version that was not chosen: taking the cloud's offers to keep the
    // local one, and the reverse.
    m_checkBox->setText(currentOpenWay() == OpenWay_UseCloudDuplicate ? tr("backup local version and open")
                                                                      : tr("backup cloud version and open"));
    // The two texts differ in length, so the width is taken anew after each change.
    m_checkBox->setFixedWidth(m_checkBox->sizeHint().width());
}

void KFileConflictContentWidget::showChoice(OpenWay openWay)
{
    updateCheckBoxText();
    // Keeping the local file in a DlgType_LocalDirty conflict needs no question about a backup:
    // the notice that the cloud version is in the history takes the place of the box. Any other
    // combination shows the box and hides the notice.
    const bool dirtyLocal = dlgType() == DlgType_LocalDirty && openWay == OpenWay_UseLocal;
    m_checkBox->setVisible(!dirtyLocal);
    m_notice->setVisible(dirtyLocal);
}

bool KFileConflictContentWidget::backupWanted() const
{
    // Before initUi() there is no box, which counts as no backup.
    return m_checkBox && m_checkBox->isChecked();
}

void KFileConflictContentWidget::onSkinChanged()
{
    // A null button means that initUi() has not run and none of the parts below exist yet.
    if (!m_confirm)
        return;
    const QString theme = metaObject()->className();
    styleCommonParts(theme);
    applyStyle(m_path, theme, "filePath", 12, QColor("#8B97AF"));
    applyStyle(m_noticeText, theme, "noticeText", 12, QColor("#4F5D79"));
    m_noticeIcon->setPixmap(NarvBoxResourceLoader::loadIcon("cloud_sync_explain").pixmap(m_noticeIcon->size()));
    m_checkBox->onSkinChanged();
    styleConfirmButton(m_confirm, theme, 4);
    // At a scale of 1, a text of 30 pixels keeps the minimum of 80, and one of 60 gives 100.
    m_confirm->setFixedWidth(std::max(scaled(80), textWidth(m_confirm) + scaled(40)));
    m_confirm->update();
}

KFileConflictContentWidgetV2::KFileConflictContentWidgetV2(QWidget* parent)
    : KFileConflictContentWidgetBase(OpenWay_UseLocal, parent)
{
}

void KFileConflictContentWidgetV2::initUi()
{
    auto* header = new QWidget(this);
    QHBoxLayout* headerLine = headerRow(header, 39);
    auto* icons = new QStackedWidget(header);
    icons->setFixedSize(scaled(40), scaled(36));
    // Both pages are visible at once, the badge over the file icon. QStackedWidget has no setter
    // for this mode itself, so it is set on its layout, which is a QStackedLayout.
    static_cast<QStackedLayout*>(icons->layout())->setStackingMode(QStackedLayout::StackAll);
    auto* iconPage = new QWidget(icons);
    m_fileIcon = new KFileConflictOpacityIconWidget(iconPage);
    m_fileIcon->setFixedSize(scaled(32), scaled(32));
    auto* badgePage = new QWidget(icons);
    m_cloudBadge = new QLabel(badgePage);
    m_cloudBadge->setFixedSize(scaled(20), scaled(20));
    m_cloudBadge->setScaledContents(true);
    // The badge page has no layout, so the badge is placed by hand in the lower right corner: at a
    // scale of 1 at (20, 16) in the area of 40 by 36.
    m_cloudBadge->move(scaled(40) - scaled(20), scaled(36) - scaled(20));
    icons->addWidget(iconPage);
    icons->addWidget(badgePage);
    // In this mode the current page lies on top, so the badge is not covered by the icon.
    icons->setCurrentWidget(badgePage);
    m_name = plainLabel(header, 22);
    m_info = plainLabel(header, 16);
    headerLine->addWidget(icons, 0, Qt::AlignBottom);
    headerLine->addSpacing(scaled(6));
    QVBoxLayout* names = nameColumn(m_name, m_info);
    names->addSpacing(scaled(1));
    headerLine->addLayout(names);

    m_prompt = plainLabel(this, 20);
    m_prompt->setText(tr("Please confirm whether to continue saving"));
    m_confirm = new NarvBoxFlatButton(this);
    m_confirm->setCursor(Qt::PointingHandCursor);
    zoreroz::setDefaultButton(m_confirm);
    connect(m_confirm, &NarvBoxFlatButton::clicked, this, &KFileConflictContentWidgetBase::onBtnConfirm);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_confirm);

    QVBoxLayout* column = pageColumn(this);
    column->addWidget(header);
    column->addSpacing(scaled(16));
    column->addWidget(m_prompt);
    column->addSpacing(scaled(12));
    QWidget* rows = rowList<KFileConflictSelectItemWidgetV2>(this, {OpenWay_UseLocal, OpenWay_UseCloudAndSaveLocal},
                                                             OpenWay_UseLocal);
    focusRowsFirst(rows, m_confirm);
    column->addWidget(rows);
    column->addSpacing(scaled(24));
    column->addLayout(bottom);
    m_confirm->setFocus();
    // Also gives the confirm button its first text, through updateConfirmButton(); none has been
    // set on it above.
    onSkinChanged();
}

void KFileConflictContentWidgetV2::showDetails(const KFileConflictStruct& record)
{
    // The header describes the cloud version, the one that a save would replace, with the name cut
    // as in the rows and the whole line as the tooltip.
    m_info->setText(versionLine(record.cloudVersionTime,
                                elided(record.lastCloudModifer, m_info->font(), Qt::ElideRight, scaled(75)),
                                record.cloudVersionSize));
    const QString whole = versionLine(record.cloudVersionTime, record.lastCloudModifer, record.cloudVersionSize);
    m_info->setToolTip(whole == m_info->text() ? QString() : whole);
}

void KFileConflictContentWidgetV2::updateConfirmButton()
{
    m_confirm->setText(currentOpenWay() == OpenWay_UseLocal ? tr("Save the file and overwrite it to the cloud")
                                                            : tr("Save as copy"));
    // At a scale of 1, a text of 100 pixels keeps the minimum of 152, and one of 260 gives 300.
    m_confirm->setFixedWidth(std::max(scaled(152), textWidth(m_confirm) + scaled(40)));
}

void KFileConflictContentWidgetV2::showChoice(OpenWay)
{
    // The argument is not needed, as onSigClicked() has stored the way before it calls this.
    updateConfirmButton();
}

void KFileConflictContentWidgetV2::onSkinChanged()
{
    if (!m_confirm)
        return;
    const QString theme = metaObject()->className();
    styleCommonParts(theme);
    applyStyle(m_info, theme, "fileInfo", 12, QColor("#8B97AF"));
    m_cloudBadge->setPixmap(NarvBoxResourceLoader::loadIcon("cloud_icon").pixmap(m_cloudBadge->size()));
    styleConfirmButton(m_confirm, theme, 2);
    // Follows styleConfirmButton(), since the width is measured in the font set there.
    updateConfirmButton();
    m_confirm->update();
}
