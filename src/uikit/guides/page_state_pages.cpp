/*
 * Builds the three faces that take a web page's place: one for loading and two for errors. The
 * error faces share buildErrorFace, which returns its button so that each constructor can name it
 * and tie its click to its own signal. Reloading or giving feedback is left to whoever connects to
 * those signals. The child widgets belong to their face and go with it.
 */
#include "uikit/guides/page_state_pages.h"

#include "core/helpers/module_paths.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/loading_widget.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/guides/guide_look.h"
#include "uikit/widgets/flat_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor kLinkColour("#4779CD");

/// The picture, the title and the button of an error face.
NarvBoxFlatButton* buildErrorFace(QWidget* face, const QString& title, const QString& buttonText,
                                  const QString& buttonIcon)
{
    narvbox::guides::applyBackground(face);
    auto* picture = new QLabel(face);
    picture->setFixedSize(px(152, 112));
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(PyraLiteUi::KDrawHelper::loadIcon("search_network_error").pixmap(px(152, 112)));
    auto* titleLabel = new QLabel(title, face);
    // The object name lets the title be found with findChild() among the face's labels.
    titleLabel->setObjectName("title");
    titleLabel->setFixedHeight(px(18));
    // The face calls this from its own constructor body, so the class name is already that of the
    // error page, and each error page can have its own theme entry.
    narvbox::guides::applyText(titleLabel, face->metaObject()->className(), "text-title", true);

    auto* button = new NarvBoxFlatButton(face);
    button->setText(buttonText);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setIconSize(px(16, 16));
    // An empty name makes a button of text alone.
    if (!buttonIcon.isEmpty())
        button->setIcon(PyraLiteUi::KDrawHelper::loadIcon(buttonIcon));
    // One colour for all three, so the text looks the same whichever of them applies.
    button->setTextColors(kLinkColour, kLinkColour, kLinkColour);
    button->setSpacing(px(4));
    button->setFixedHeight(px(24));
    // The extra 32 takes in the icon (16) and the gap (4) and leaves 12 for padding: a text 40
    // wide gives at least 72 at scale 1.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(buttonText) + px(32));

    auto* layout = new QVBoxLayout(face);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(px(1));
    layout->addWidget(titleLabel, 0, Qt::AlignHCenter);
    layout->addSpacing(px(6));
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch();
    // Focus given to the face lands on the button, so the keyboard can press it at once. This
    // relies on the button's focus policy above.
    face->setFocusProxy(button);
    return button;
}

} // namespace

NarvBoxLoadingPageWidget::NarvBoxLoadingPageWidget(QWidget* parent)
    : QWidget(parent)
{
    narvbox::guides::applyBackground(this);
    auto* movie = new KMovieLabel(this);
    movie->setFixedSize(px(80, 88));
    movie->setMovieFile(narvbox::NarvBoxHelper::gifResourcePath("narvbox_loading_2"));
    auto* text = new QLabel(tr("Now is loading ..."), this);
    text->setFixedHeight(px(15));
    // Only the colour comes from the theme here; the label keeps its font, unlike the titles of
    // the error faces.
    narvbox::guides::applyText(text, metaObject()->className(), "text-title", false);

    auto* layout = new QVBoxLayout(this);
    // No margins here, while the error faces keep those of the style.
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(movie, 0, Qt::AlignHCenter);
    layout->addSpacing(px(8));
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch();
}

NarvBoxNetErrorPageWidget::NarvBoxNetErrorPageWidget(QWidget* parent)
    : QWidget(parent)
{
    NarvBoxFlatButton* reload = buildErrorFace(this, tr("NetWork Error"), tr("refresh"), "narvbox_search_retry");
    reload->setObjectName("reload");
    // Signal to signal: a click goes straight out as sigReload, with no slot between.
    connect(reload, &NarvBoxFlatButton::clicked, this, &NarvBoxNetErrorPageWidget::sigReload);
}

NarvBoxLoadErrorPageWidget::NarvBoxLoadErrorPageWidget(QWidget* parent)
    : QWidget(parent)
{
    NarvBoxFlatButton* feedback = buildErrorFace(this, tr("Load Error"), tr("Feedback"), {});
    feedback->setObjectName("feedback");
    connect(feedback, &NarvBoxFlatButton::clicked, this, &NarvBoxLoadErrorPageWidget::sigFeedback);
}
