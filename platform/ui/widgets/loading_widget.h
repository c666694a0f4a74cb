#pragma once

#include <QWidget>

#include <memory>

class QSvgRenderer;

/// Plays an animation of the skin, which is an animated SVG drawing. It costs nothing while hidden.
class KMovieLabel : public QWidget
{
    Q_OBJECT

public:
    explicit KMovieLabel(QWidget* parent = nullptr);
    ~KMovieLabel() override;

    void setMovieFile(const QString& path);
    bool isPlaying() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void play();

    QString m_path;
    std::unique_ptr<QSvgRenderer> m_renderer;
};

/// Stands in for content that is on its way: an animation in the middle of a plain surface.
class KxCommonLoadingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KxCommonLoadingWidget(QWidget* parent = nullptr,
                                   const QString& animation = QStringLiteral("res:/gif/narvbox_loading_2.gif"));
};
