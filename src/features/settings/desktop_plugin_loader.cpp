#include "features/settings/desktop_plugin_loader.h"

#include "core/settings/desktop_plugin.h"
#include "core/usage_event.h"
#include "features/settings/desktop_plugin_fetch.h"
#include "features/settings/desktop_plugin_tips.h"
#include "platform/runtime/plugin_manager.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QScreen>

namespace {

/// This system's bit among those of "supportos".
constexpr int kSystemVersion = 512;

/// What the dependency holds, all of which must be there for it to count as installed.
const QStringList kDependencyFiles{"aws-c-common.dll", "aws-c-event-stream.dll", "aws-checksums.dll",
                                   "aws-cpp-sdk-core.dll", "aws-cpp-sdk-s3.dll"};

bool isDependencyComplete()
{
    const QString folder = KPluginManager::instance()->getPluginPath(KDesktopPluginLoader::kDependencyName);
    if (folder.isEmpty())
        return false;
    return std::ranges::all_of(kDependencyFiles,
                               [&](const QString& file) { return QFileInfo::exists(folder + '/' + file); });
}

KPluginLoader::Source sourceOf(const narvbox::Setting<QString>& address, const narvbox::Setting<QString>& checksum)
{
    return {QUrl(address.value()), checksum.value()};
}

bool isFalse(const QString& text)
{
    return text.compare("false", Qt::CaseInsensitive) == 0;
}

} // namespace

KDesktopPluginLoader::KDesktopPluginLoader(QObject* parent, bool silent)
    : QObject(parent)
    , m_loader(new KPluginLoader(kPluginName, this))
    , m_tips(new KDownloadTipsWidget)
    , m_silent(silent)
    , m_dependencyDownloadNeeded(!isDependencyComplete())
{
    m_loader->setDependPlugin({kDependencyName});
    m_loader->setSource(kPluginName,
                        sourceOf(narvbox::settings::desktopPluginAddress, narvbox::settings::desktopPluginChecksum));
    m_loader->setSource(kDependencyName, sourceOf(narvbox::settings::desktopPluginDependencyAddress,
                                                  narvbox::settings::desktopPluginDependencyChecksum));
    connect(m_loader, &KPluginLoader::pluginLoadSuccess, this, &KDesktopPluginLoader::onPluginLoadSuccess);
    connect(m_loader, &KPluginLoader::pluginLoadFailed, this, &KDesktopPluginLoader::onPluginLoadFailed);
    connect(m_loader, &KPluginLoader::loadProgress, this, &KDesktopPluginLoader::onPluginLoadProgress);
}

KDesktopPluginLoader::~KDesktopPluginLoader()
{
    delete m_tips;
}

bool KDesktopPluginLoader::isPluginConfiged() const
{
    return m_loader->isPluginConfiged();
}

void KDesktopPluginLoader::load(bool background)
{
    m_loader->load(background ? KPluginLoader::LoadMode::Background : KPluginLoader::LoadMode::Foreground);
}

int KDesktopPluginLoader::tipPercent(int percent, bool dependencyDownloadNeeded, bool dependencyLoaded)
{
    const int figure = !dependencyDownloadNeeded ? percent * 2 - 100 : dependencyLoaded ? percent - 50 : percent;
    return std::clamp(figure, 0, 100);
}

void KDesktopPluginLoader::onPluginLoadProgress(double progress)
{
    emit loadProgress(progress);
    if (m_silent || !m_showTips)
        return;
    const bool dependencyLoaded = m_loader->state(kDependencyName) == KPluginLoader::State::Loaded;
    const int percent = tipPercent(static_cast<int>(progress * 100), m_dependencyDownloadNeeded, dependencyLoaded);
    showTip(tr("正在下载NARV桌面整理，当前进度为%1,请稍候").arg(QString::number(percent) + '%'));
}

void KDesktopPluginLoader::onPluginLoadSuccess()
{
    m_lastLoadFailed = false;
    narvbox::settings::desktopPluginVersion.set(qzr::productVersion());
    m_dependencyDownloadNeeded = !isDependencyComplete();
    if (!m_silent)
        launchDesktopPlugin(m_startSource);
    m_tips->hide();
    emit pluginLoadFinished(true);
}

void KDesktopPluginLoader::onPluginLoadFailed()
{
    m_lastLoadFailed = true;
    const bool configured = m_loader->isPluginConfiged();
    if (!configured)
        narvbox::settings::desktopPluginVersion.remove();
    if (!m_silent && m_showTips && configured)
        showTip(tr("NARV桌面整理下载失败，请检查网络状态后重试"));
    narvbox::postUsageEvent("cloud_desktop_plugin_downloadfailed");
    emit pluginLoadFinished(false);
}

void KDesktopPluginLoader::showTip(const QString& text)
{
    m_tips->setText(text);
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        m_tips->showAt(screen->geometry().center(), kTipMilliseconds);
}

bool isDesktopPluginEntryEnabled()
{
    if (isFalse(narvbox::settings::desktopPluginEntry.value()))
        return false;
    return (narvbox::settings::desktopPluginSystems.value() & kSystemVersion) != 0;
}

bool isDesktopPluginEntryEnabledForNarvbox()
{
    return !isFalse(narvbox::settings::desktopPluginEntryForNarvbox.value()) && isDesktopPluginEntryEnabled();
}

bool launchDesktopPlugin(const QString& source)
{
    const QString launcher = QDir::toNativeSeparators(qzr::dirs::compactLaunchExePath());
    if (!qzr::ksafe::KProcess::checkApplicationSafe(launcher))
        return false;
    // The source is one argument, whatever it holds.
    return qzr::ksafe::KProcess::StartDetach(launcher, {"/kdesktop", "/StartFrom=" + source});
}
