#pragma once

#include <QWidget>

class KEasyFlatIconButton;
class NarvBoxFlatButton;
class QLabel;

/// The warning icon and the line of the space tips, which say how full the cloud space is.
class SpaceFullTipsContentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SpaceFullTipsContentWidget(QWidget* parent = nullptr);

    void setSpaceInfo(qulonglong used, qulonglong total);
    QString text() const;

private:
    QLabel* m_iconLabel;
    QLabel* m_textLabel;
};

/// The slim bar of the desktop-sync window that warns of a cloud space almost full or full and offers more. Its
/// owner decides with setSpaceInfo() whether it shows; once closed, it stays away for the days that the settings say.
class SpaceFullTipsWidget : public QWidget
{
    Q_OBJECT

public:
    enum TipsType { None = 0, AlmostFull = 1, Full = 2 };

    explicit SpaceFullTipsWidget(QWidget* parent = nullptr);

    /// Whether the figures call for the bar; the bar's text follows them.
    bool setSpaceInfo(qulonglong used, qulonglong total);
    int tipsType() const { return m_tipsType; }
    /// Whether the bar may show again after it was closed.
    static bool isTipsIntervalPassed();

    static bool isFull(qulonglong used, qulonglong total);
    static float percentage(qulonglong used, qulonglong total);

signals:
    void sigNotyfyClose();

public slots:
    void onClose();
    void onUpgradeCloudSpace();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initUi();

    SpaceFullTipsContentWidget* m_content = nullptr;
    NarvBoxFlatButton* m_upgradeButton = nullptr;
    KEasyFlatIconButton* m_closeButton = nullptr;
    int m_tipsType = None;
};
