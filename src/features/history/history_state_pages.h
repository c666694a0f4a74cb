#pragma once

#include <QPainterPath>
#include <QTimer>
#include <QWidget>

class NarvBoxFlatButton;
class QLabel;

/// What the history dialog shows while its page loads: grey blocks where the file's head and its versions will be,
/// with a light sweeping over them.
class KHistoryDialogLoadingWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRoundIntervalMs = 800;

    explicit KHistoryDialogLoadingWidget(QWidget* parent);

    /// The blocks, in the widget's coordinates.
    QPainterPath blocks() const { return m_blocks; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildSkeletonPath();

    QPainterPath m_blocks;
    QTimer m_animation;
    qint64 m_phaseStartMs = 0;
};

/// What the history dialog shows when its page did not load, with a way to try again.
class KHistoryDialogErrorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KHistoryDialogErrorWidget(QWidget* parent);

signals:
    void sigReload();

public slots:
    void onSkinChanged();

private:
    QLabel* m_picture = nullptr;
    QLabel* m_text = nullptr;
    NarvBoxFlatButton* m_reloadButton = nullptr;
};
