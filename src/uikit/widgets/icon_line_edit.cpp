/*
 * Places an icon and a clear button inside a line edit and reports pauses in typing through a
 * single-shot timer. An edit by the person restarts the timer, Return stops it, and the clear
 * button stops it and reports at once. Changes to the text, whoever makes them, decide whether the
 * clear button shows.
 */
#include "uikit/widgets/icon_line_edit.h"

#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace Draw = PyraLiteUi::KDrawHelper;

KIconLineEdit::KIconLineEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_icon(Draw::loadIcon("narvbox_search_icon"))
    , m_iconLabel(new QLabel(this))
    , m_clearButton(new FlatIconButton(this))
{
    const QSize iconSize = px(16, 16);
    m_iconLabel->setCursor(Qt::ArrowCursor);
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_iconLabel->setFixedSize(iconSize);
    m_iconLabel->setPixmap(m_icon.pixmap(iconSize, QIcon::Normal, QIcon::Off));
    m_iconLabel->show();

    // A click on the button must not take the focus from the edit, which would send
    // sigFocusState(false).
    m_clearButton->setFocusPolicy(Qt::NoFocus);
    m_clearButton->hide();
    m_clearButton->setFixedSize(iconSize);
    m_clearButton->setIconSize(iconSize);
    m_clearButton->setCursor(Qt::ArrowCursor);
    m_clearButton->setAutoFillBackground(false);
    m_clearButton->setToolTip(tr("clear"));
    m_clearButton->setIcon(Draw::loadIcon("narvbox_search_clear_normal;narvbox_search_clear_hover"));
    connect(m_clearButton, &QAbstractButton::clicked, this, &KIconLineEdit::onClearText);

    auto* layout = new QHBoxLayout(this);
    // Clear of the frame, which the style draws along the edge.
    const int spacing = px(4);
    layout->setContentsMargins(px(8), 0, px(8), 0);
    layout->setSpacing(spacing);
    layout->addWidget(m_iconLabel, 0, Qt::AlignVCenter);
    layout->addStretch();
    layout->addWidget(m_clearButton, 0, Qt::AlignVCenter);
    // The text keeps clear of the icon: at a scale of 1 it starts 8 + 16 + 4 = 28 pixels in. Room
    // for the button is kept even while it is hidden, so the text does not shift when it appears.
    setTextMargins(px(8) + m_iconLabel->width() + spacing, 0, m_clearButton->width() + spacing, 0);

    m_editTimer.setSingleShot(true);
    connect(&m_editTimer, &QTimer::timeout, this, &KIconLineEdit::onStopEdit);
    // textEdited leaves out changes made by code, so only the person's edits start the timer:
    // edits at 0, 300 and 450 ms give one stopEdited at 950 ms.
    connect(this, &QLineEdit::textEdited, this, &KIconLineEdit::onTextEdit);
    connect(this, &QLineEdit::textChanged, this, &KIconLineEdit::onTextChanged);
    connect(this, &QLineEdit::returnPressed, this, &KIconLineEdit::onReturnPressed);
}

void KIconLineEdit::onTextChanged()
{
    m_clearButton->setVisible(!text().isEmpty() && !isReadOnly());
}

void KIconLineEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // A read-only text is not the person's to clear.
    if (event->type() == QEvent::ReadOnlyChange)
        onTextChanged();
}

void KIconLineEdit::onClearText()
{
    // Typing just before the click must not announce a pause for the text that is gone.
    m_editTimer.stop();
    // This raises textChanged, which hides the button, but not textEdited, so the timer stays
    // stopped.
    clear();
    emit stopEdited();
    emit afterClearText();
}

void KIconLineEdit::focusInEvent(QFocusEvent* event)
{
    if (event->reason() == Qt::MouseFocusReason)
        emit sigFocusedByMouse();
    QLineEdit::focusInEvent(event);
    emit sigFocusState(true);
}

void KIconLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit sigFocusState(false);
}
