#pragma once

#include <QSet>

#include <QPoint>
#include <QWidget>

class FileRadar20;
class KLiteShadowBorder;
class NarvBoxFlatButton;
class QLabel;

/// A small frameless window with a shadow that the person drags by any point, closes with Esc, and that comes to the
/// front again with the main window.
class NarvBoxBackupWidgetBase : public QWidget
{
    Q_OBJECT

public:
    explicit NarvBoxBackupWidgetBase(QWidget* parent = nullptr);

public slots:
    void onMainWindowShowToFront();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    KLiteShadowBorder* m_shadow;
    bool m_dragging = false;
    QPoint m_lastPosition;
};

/// Invites the person, once for each source and account, to back the files that arrive in the radar's QQ, WeChat or
/// downloads folder up to the cloud: on the first entry of its tab that finds files there, or on the tenth entry.
class FileBackupGuide20 : public NarvBoxBackupWidgetBase
{
    Q_OBJECT

public:
    /// Entries of a tab after which the guide shows whatever the tab holds.
    static constexpr int kShowThreshold = 10;

    FileBackupGuide20();

    void setRadarPage(FileRadar20* page) { m_radarPage = page; }
    void setShowEnabled(bool enabled) { m_showEnabled = enabled; }
    /// \a from: who opened the radar; the cloud drive's own radar shows no guide.
    void tryShowGuide(int source, const QString& from);
    /// The page switched the source's backup: a backup that runs is not offered again, and the guide that offers it
    /// goes.
    void noteBackupSwitched(int source, bool on);
    int source() const { return m_source; }

signals:
    void sigEnableBackup(int source);

public slots:
    void onClose() { close(); }
    void onEnableBackup();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Counts this entry of the tab and returns the count; the threshold for nobody's.
    int countTabEntry(const QString& typeName) const;
    void setTexts(int source);

    FileRadar20* m_radarPage = nullptr;
    QLabel* m_title;
    QLabel* m_subtitle;
    QLabel* m_firstLine;
    QLabel* m_secondLine;
    NarvBoxFlatButton* m_closeButton;
    NarvBoxFlatButton* m_enableButton;
    int m_source = 0;
    bool m_showEnabled = true;
    /// Sources whose backup the page turned on, before the service's settings tell it.
    QSet<int> m_switchedOn;
};
