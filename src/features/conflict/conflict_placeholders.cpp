/*
 * Builds two centred placeholder pages, one with a turning icon over a waiting text, the other
 * with a picture, an error text and a reload button. The constructors connect to the skin's
 * signal, while the child widgets come later, in delayInit, which ends by calling onSkinChanged to
 * give them their icons, fonts and colours. A skin change, a new message or a change of visibility
 * may therefore come before the children exist, so the methods check their pointers first. The
 * reload button does no loading itself: it emits sigReload.
 */
#include "features/conflict/conflict_placeholders.h"

#include "core/helpers/widgets.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/resource_loader.h"
#include "uikit/widgets/flat_button.h"
#include "uikit/widgets/rotate_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

int scaled(int value)
{
    return qRound(KLiteStyle::dpiScaled(value));
}

// The widget's own font, set to a scaled pixel size, goes into the theme lookup, which is asked
// under the given class name and property.
QFont pixelFont(const QWidget* widget, int pixels, const QString& className, const QString& property)
{
    QFont font = widget->font();
    font.setPixelSize(scaled(pixels));
    return Draw::getFontFromTheme(className, property, font);
}

// Equal stretches above and below centre the children vertically, and AlignHCenter keeps each from
// being stretched to the full width. The layout installs itself on the widget, so call this once
// per widget.
QVBoxLayout* centredColumn(QWidget* widget, std::initializer_list<QWidget*> children)
{
    auto* column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaled(16));
    column->addStretch();
    for (QWidget* child : children)
        column->addWidget(child, 0, Qt::AlignHCenter);
    column->addStretch();
    return column;
}

const QColor kTextColour(79, 93, 121);

} // namespace

KFileConflictContentLoadingWidget::KFileConflictContentLoadingWidget(QWidget* parent)
    : KLiteUiDelayInit(parent)
{
    connect(NarvBoxResourceLoader::instance(), &NarvBoxResourceLoader::skinChanged, this,
            &KFileConflictContentLoadingWidget::onSkinChanged);
}

void KFileConflictContentLoadingWidget::delayInit()
{
    m_spinner = new NarvBoxRotateLabel(this);
    m_spinner->setFixedSize(scaled(32), scaled(32));
    m_text = new QLabel(tr("Loading, please wait a moment."), this);
    m_text->setFixedHeight(scaled(22));
    centredColumn(this, {m_spinner, m_text});
    onSkinChanged();
}

void KFileConflictContentLoadingWidget::setVisible(bool visible)
{
    KLiteUiDelayInit::setVisible(visible);
    // Before delayInit has run there is no spinner to start or stop.
    if (!m_spinner)
        return;
    if (visible)
        m_spinner->startRotate();
    else
        m_spinner->stopRotate();
}

void KFileConflictContentLoadingWidget::onSkinChanged()
{
    // The name is that of the object's real class, so a subclass with its own Q_OBJECT would look
    // up its theme entries under its own name.
    const QString theme = metaObject()->className();
    if (m_spinner)
        m_spinner->setIcon(NarvBoxResourceLoader::loadIcon("loading32"));
    if (m_text) {
        m_text->setFont(pixelFont(this, 14, theme, ::KDrawHelper::Prop_Text));
        narvbox::NarvBoxHelper::setPaletteColor(m_text, QPalette::WindowText,
                                                Draw::getColorFromTheme(theme, ::KDrawHelper::Prop_Text, kTextColour));
    }
}

KFileConflictContentLoadFailedWidget::KFileConflictContentLoadFailedWidget(QWidget* parent)
    : KLiteUiDelayInit(parent)
{
    connect(NarvBoxResourceLoader::instance(), &NarvBoxResourceLoader::skinChanged, this,
            &KFileConflictContentLoadFailedWidget::onSkinChanged);
    // Sets the general text at once, so that errorMsg() has one before the label is built.
    setErrorMsg({});
}

void KFileConflictContentLoadFailedWidget::delayInit()
{
    m_picture = new QLabel(this);
    m_picture->setFixedSize(scaled(100), scaled(100));
    m_text = new QLabel(m_message, this);
    // As plain text, markup in a message is shown as it is and not interpreted.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFixedHeight(scaled(22));
    m_reload = new NarvBoxFlatButton(this);
    m_reload->setText(tr("Reload"));
    m_reload->setToolTip(m_reload->text());
    m_reload->setSpacing(0);
    m_reload->setIconSize({0, 0});
    m_reload->setFixedHeight(scaled(30));
    m_reload->setCursor(Qt::PointingHandCursor);
    connect(m_reload, &NarvBoxFlatButton::clicked, this, &KFileConflictContentLoadFailedWidget::sigReload);
    centredColumn(this, {m_picture, m_text, m_reload});
    onSkinChanged();
}

// An empty message brings back the general text. It is kept in m_message as well, since delayInit
// fills the label from there when the message came first.
void KFileConflictContentLoadFailedWidget::setErrorMsg(const QString& message)
{
    m_message = message.isEmpty() ? tr("Failed to load, please refresh") : message;
    if (m_text)
        m_text->setText(m_message);
}

void KFileConflictContentLoadFailedWidget::onSkinChanged()
{
    // The picture stands for all three children, as delayInit makes them all before it calls this.
    if (!m_picture)
        return;
    const QString theme = metaObject()->className();
    m_picture->setPixmap(NarvBoxResourceLoader::loadIcon("placeholder_load_failed_100").pixmap(m_picture->size()));
    m_text->setFont(pixelFont(this, 12, theme, ::KDrawHelper::Prop_Text));
    narvbox::NarvBoxHelper::setPaletteColor(m_text, QPalette::WindowText,
                                            Draw::getColorFromTheme(theme, ::KDrawHelper::Prop_Text, kTextColour));

    const QString button = QStringLiteral("reloadBtn-");
    m_reload->setFont(pixelFont(this, 14, theme, button + ::KDrawHelper::Prop_Text));
    // The width follows the text in the font just set, so this has to come after setFont: a text
    // 42 pixels wide gives a button of 42 + scaled(24).
    m_reload->setFixedWidth(QFontMetrics(m_reload->font()).horizontalAdvance(m_reload->text()) + scaled(24));
    m_reload->setTextColors(Draw::getColorFromTheme(theme, button + ::KDrawHelper::Prop_Text, Qt::white));
    m_reload->setBorderWidth(scaled(Draw::getHintFromTheme(theme, button + ::KDrawHelper::Prop_BorderWidth, 0)));
    m_reload->setBorderRadius(scaled(Draw::getHintFromTheme(theme, button + ::KDrawHelper::Prop_BorderRadius, 2)));
    m_reload->setBorderColors(
        Draw::getColorFromTheme(theme, button + ::KDrawHelper::Prop_Border, QColor(255, 255, 255, 0)));
    m_reload->setBackgroundColors(Draw::getColorFromTheme(theme, "reloadBtn-background-normal", QColor(65, 127, 249)),
                                  Draw::getColorFromTheme(theme, "reloadBtn-background-hover", QColor(96, 141, 250)),
                                  Draw::getColorFromTheme(theme, "reloadBtn-background-clicked", QColor(31, 114, 241)));
    m_reload->update();
}
