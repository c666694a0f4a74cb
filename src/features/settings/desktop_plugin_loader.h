#pragma once

#include <QObject>
#include <QPointer>

class KDownloadTipsWidget;
class KPluginLoader;

/// The suite's desktop organiser, as the home page offers it: whether it may be offered, loading it (fetching it
/// first when it is not installed) with tips that tell how that goes, and starting it.
class KDesktopPluginLoader : public QObject
{
    Q_OBJECT

public:
    /// The plug-in, and the one it depends on.
    static inline const QString kPluginName = QStringLiteral("kdesktop");
    static inline const QString kDependencyName = QStringLiteral("kdesktopawssdk");
    /// How long a tip stays.
    static constexpr int kTipMilliseconds = 30000;

    /// A silent loader shows no tips and starts nothing once it has loaded.
    KDesktopPluginLoader(QObject* parent, bool silent);
    ~KDesktopPluginLoader() override;

    /// Installed, or to be fetched from a configured source.
    bool isPluginConfiged() const;
    /// \a background loads without the person waiting for it.
    void load(bool background);
    void setSilent(bool silent) { m_silent = silent; }
    void setShowTips(bool show) { m_showTips = show; }
    /// What "/StartFrom" says once a load that is not silent has succeeded.
    void setStartSource(const QString& source) { m_startSource = source; }
    bool lastLoadFailed() const { return m_lastLoadFailed; }
    bool isDependencyDownloadNeeded() const { return m_dependencyDownloadNeeded; }

    KDownloadTipsWidget* tips() const { return m_tips; }
    KPluginLoader* pluginLoader() const { return m_loader; }

    /// The tip's figure for a progress \a percent, from 0 to 100 whatever the progress.
    static int tipPercent(int percent, bool dependencyDownloadNeeded, bool dependencyLoaded);

signals:
    void pluginLoadFinished(bool ok);
    void loadProgress(double progress);

public slots:
    void onPluginLoadFailed();
    void onPluginLoadSuccess();
    void onPluginLoadProgress(double progress);

private:
    void showTip(const QString& text);

    KPluginLoader* const m_loader;
    KDownloadTipsWidget* const m_tips;
    bool m_lastLoadFailed = false;
    bool m_silent;
    bool m_showTips = true;
    bool m_dependencyDownloadNeeded = true;
    QString m_startSource;
};

// The entry's switches, and the start.
bool isDesktopPluginEntryEnabled();
bool isDesktopPluginEntryEnabledForNarvbox();
/// Starts the plug-in through the launcher, with \a source as one argument. False when it does not start.
bool launchDesktopPlugin(const QString& source);
