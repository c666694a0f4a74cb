#include "platform/ui/core_application.h"

#include "platform/os/paths.h"
#include "platform/runtime/domain_manager.h"
#include "platform/runtime/libraries.h"
#include "platform/runtime/online_file_config.h"
#include "platform/runtime/plugin_manager.h"
#include "platform/runtime/translators.h"
#include "platform/ui/kic_settings.h"
#include "platform/ui/lite_style.h"

#include <QTimer>

namespace {

constexpr char fontDpiVariable[] = "QT_FONT_DPI";
constexpr char platformVariable[] = "QT_QPA_PLATFORM";

/// Whether Qt is to use XWayland: the frameless windows place their shadows themselves, which Wayland does not let
/// a window do. A platform that the person chose stays theirs.
bool prefersX11()
{
    if (qEnvironmentVariableIsSet(platformVariable) || qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    return qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

bool& choseX11()
{
    static bool chose = false;
    return chose;
}

/// What must be settled before QApplication's constructor runs.
int& prepareQt(int& argc)
{
    // Where the person gave Qt the screens' factors, Qt scales each window by the factor of the screen that it is on;
    // otherwise one factor of our own scales every window.
    if (KLiteStyle::qtScales()) {
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    } else {
        QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_DisableWindowContextHelpButton);
    choseX11() = prefersX11();
    if (choseX11())
        qputenv(platformVariable, "xcb");
    // Qt's own dialogs take their measures from the fonts' resolution.
    if (const double factor = KLiteStyle::forcedDpi())
        qputenv(fontDpiVariable, QByteArray::number(qRound(96 * factor)));
    return argc;
}

} // namespace

KThreadTiming::KThreadTiming()
{
    QTimer::singleShot(0, this, [this] {
        m_finished = true;
        emit threadTiming();
    });
}

KCoreApplication::KCoreApplication(int& argc, char** argv, const QString& name, const QString& product,
                                   const QString& version)
    : QApplication(prepareQt(argc), argv)
{
    // The programs that we start are not to inherit it.
    if (KLiteStyle::forcedDpi() > 0)
        qunsetenv(fontDpiVariable);
    if (choseX11())
        qunsetenv(platformVariable);
    setApplicationName(name);
    setOrganizationName(product);
    setApplicationVersion(version);
    KLiteStyle::install();
}

KCoreApplication* KCoreApplication::current()
{
    return qobject_cast<KCoreApplication*>(instance());
}

qzr::KAppTranslators* KCoreApplication::translator()
{
    // Never destroyed: modules remove their translations from their own static destructors.
    static auto* translators = new qzr::KAppTranslators;
    return instance() ? translators : nullptr;
}

bool KCoreApplication::setupTranslators(const QStringList& names)
{
    qzr::KAppTranslators* translators = translator();
    return translators && translators->installTranslation(os::paths::moduleDir() + "/mui", names, names.join(';'));
}

KThreadTiming* KCoreApplication::getThreadTiming()
{
    KCoreApplication* application = current();
    return application ? &application->m_threadTiming : nullptr;
}

KDomainMgr* KCoreApplication::getDomainMgr()
{
    return KDomainMgr::instance();
}

KPluginManager* KCoreApplication::getPluginMgr()
{
    return KPluginManager::instance();
}

KLibraries* KCoreApplication::libraries()
{
    if (!QCoreApplication::instance())
        return nullptr;
    // Kept until the process ends, so that no loaded add-on goes while its objects live.
    static KLibraries* const registry = new KLibraries;
    return registry;
}

KOnlineFileConfigMgr* KCoreApplication::onlineFileConfigMgr()
{
    return KOnlineFileConfigMgr::instance();
}

KicWrapper* KCoreApplication::getKicWrapper()
{
    if (!QCoreApplication::instance())
        return nullptr;
    static KicWrapper wrapper;
    return &wrapper;
}
