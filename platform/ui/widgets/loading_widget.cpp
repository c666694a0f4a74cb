#include "platform/ui/widgets/loading_widget.h"

#include "platform/ui/kuiopt.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"

#include <QBoxLayout>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

KMovieLabel::KMovieLabel(QWidget* parent)
    : QWidget(parent)
{
}

KMovieLabel::~KMovieLabel() = default;

void KMovieLabel::setMovieFile(const QString& path)
{
    m_path = path;
    if (isVisible())
        play();
}

bool KMovieLabel::isPlaying() const
{
    return m_renderer && m_renderer->animated();
}

void KMovieLabel::play()
{
    m_renderer.reset();
    if (!QFile::exists(m_path))
        return;
    m_renderer = std::make_unique<QSvgRenderer>(m_path);
    connect(m_renderer.get(), &QSvgRenderer::repaintNeeded, this, qOverload<>(&QWidget::update));
    update();
}

void KMovieLabel::showEvent(QShowEvent*)
{
    play();
}

void KMovieLabel::hideEvent(QHideEvent*)
{
    m_renderer.reset();
}

void KMovieLabel::paintEvent(QPaintEvent*)
{
    if (!m_renderer)
        return;
    QPainter painter(this);
    m_renderer->render(&painter,
                       kuiopt::calcCenterRect(rect(), m_renderer->defaultSize().scaled(size(), Qt::KeepAspectRatio)));
}

KxCommonLoadingWidget::KxCommonLoadingWidget(QWidget* parent, const QString& animation)
    : QWidget(parent)
{
    setAccessibleName(tr("Loading"));
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, zoreroz::paletteColor("surface"));
    setPalette(colors);

    auto* movie = new KMovieLabel(this);
    movie->setFixedSize(px(80, 88));
    movie->setMovieFile(animation);
    (new QVBoxLayout(this))->addWidget(movie, 0, Qt::AlignCenter);
}
