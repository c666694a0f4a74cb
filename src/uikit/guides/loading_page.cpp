/*
 * Shows an animation over a randomly picked text and ties a time limit to the page's visibility.
 * showEvent starts the timer and picks the text, hideEvent stops the timer, and its expiry is
 * passed on as sigTimeout.
 */
#include "uikit/guides/loading_page.h"

#include "core/helpers/module_paths.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/loading_widget.h"
#include "uikit/guides/guide_look.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {

// Index 0 and anything outside 1 to 4 give the plain text.
QString loadingText(int index)
{
    switch (index) {
    case 1:
        return NarvBoxDocMsgLoadingWidget::tr("Now is loading 1 ...");
    case 2:
        return NarvBoxDocMsgLoadingWidget::tr("Now is loading 2 ...");
    case 3:
        return NarvBoxDocMsgLoadingWidget::tr("Now is loading 3 ...");
    case 4:
        return NarvBoxDocMsgLoadingWidget::tr("Now is loading 4 ...");
    default:
        return NarvBoxDocMsgLoadingWidget::tr("Now is loading ...");
    }
}

// Must keep step with loadingText: bounded(5) yields 0 to 4, so a further text needs its case and
// a higher count here.
constexpr int kTextCount = 5;

} // namespace

NarvBoxDocMsgLoadingWidget::NarvBoxDocMsgLoadingWidget(QWidget* parent, int timeoutMs)
    : QWidget(parent)
    , m_movie(new KMovieLabel(this))
    , m_text(new QLabel(loadingText(0), this))
{
    narvbox::guides::applyBackground(this);
    m_movie->setFixedSize(px(80, 88));
    m_movie->setMovieFile(narvbox::NarvBoxHelper::gifResourcePath("narvbox_loading_2"));
    m_text->setFixedHeight(px(15));
    narvbox::guides::applyText(m_text, metaObject()->className(), "text-title", true);

    // One shot, so a showing reports its timeout once at most.
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, &NarvBoxDocMsgLoadingWidget::onTimeout);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_movie, 0, Qt::AlignHCenter);
    layout->addSpacing(px(8));
    layout->addWidget(m_text, 0, Qt::AlignHCenter);
    layout->addStretch();
}

QString NarvBoxDocMsgLoadingWidget::text() const
{
    return m_text->text();
}

void NarvBoxDocMsgLoadingWidget::onTimeout()
{
    emit sigTimeout();
}

void NarvBoxDocMsgLoadingWidget::showEvent(QShowEvent* event)
{
    // The isActive() test keeps a further show event from restarting a wait that is under way.
    if (!m_timeout.isActive() && m_timeout.interval() >= 0)
        m_timeout.start();
    m_text->setText(loadingText(QRandomGenerator::global()->bounded(kTextCount)));
    QWidget::showEvent(event);
}

void NarvBoxDocMsgLoadingWidget::hideEvent(QHideEvent* event)
{
    // The time already waited is lost: with a limit of 10000 ms, a page hidden after 7000 waits
    // the full 10000 when shown again.
    m_timeout.stop();
    QWidget::hideEvent(event);
}
