#include "platform/cloud/events.h"
#include "platform/os/desktop_entry.h"
#include "platform/os/paths.h"
#include "platform/runtime/product.h"
#include "programs/service/service.h"
#include "programs/service/store/options.h"
#include "schema/results_types.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace service {
namespace {

/// The name of the entry that starts Narvbox when the person logs in.
const char kAutostartEntry[] = "narvbox";

/// The items that the file manager's context menu would offer. This desktop has no such menu of ours: the choices are
/// kept for the pages that show them.
const char* const kMenuItems[] = {"ShareDocument", "UploadToCloud", "FileTransferAssistant",
                                  "DesktopSync",   "UploadSync",    "SendBy"};

/// Switches that the service keeps as they are set, with the name of their entry in calls and answers and their
/// default. Their mechanism lies on other desktops, or in the programs that read them.
struct StoredSwitch
{
    const char* getter;
    const char* setter;
    const char* entry;
    const char* option;
    bool fallback;
    /// What every client hears when it changes; nothing when null.
    const char* push = nullptr;
};

constexpr StoredSwitch kStoredSwitches[] = {
    {"getToDeleteFileSwitchStatus", "setToDeleteFileSwitchStatus", "status", "toDeleteFile", true},
    {"getToDeleteFileGuidePopStatus", "setToDeleteFileGuidePopStatus", "status", "toDeleteFileGuidePop", true},
    {"getLocalBatchDeleteWidgetSwitchStatus", "setLocalBatchDeleteWidgetSwitchStatus", "status", "localBatchDelete",
     true},
    {"getCloudDiskEntryVisible", "setCloudDiskEntryVisible", "visible", "cloudDiskEntry", true,
     "notifyCloudDiskEntryStateChanged"},
    {"getNarvBoxMiniAutoRunStatus", "setNarvBoxMiniAutoRunStatus", "autoRun", "miniAutoRun", false},
    {"getNarvBoxStartWithNarv", "setNarvBoxStartWithNarv", "startWithNarv", "startWithNarv", false},
};

/// A switch as callers send it: the byte 1 or 0, or the words and digits of the same meaning.
bool flagOf(const Entries& arg, const QString& entry)
{
    const QString text = arg.value(entry);
    if (text == QChar(1) || text == QLatin1String("1") || text.compare("true", Qt::CaseInsensitive) == 0)
        return true;
    if (text == QChar(0) || text == QLatin1String("0") || text.compare("false", Qt::CaseInsensitive) == 0)
        return false;
    throw Failure{ErrorCode::InvalidArgument, Service::tr("“%1” is neither on nor off.").arg(entry)};
}

QString textOf(bool on)
{
    return on ? Options::kOn : Options::kOff;
}

Options optionsOf(Service& service)
{
    return Options(service.storage.database);
}

void pushReadMessage(Service& service, const QString& commandLine, const Entries& entries)
{
    Entries message = entries;
    message.insert("commandline", commandLine);
    service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage, message);
}

/// One table entry by the name of its getter or setter, which the call carries.
const StoredSwitch& storedSwitch(const cloud::Call& call)
{
    for (const StoredSwitch& stored : kStoredSwitches) {
        if (call.name() == QLatin1String(stored.getter) || call.name() == QLatin1String(stored.setter))
            return stored;
    }
    throw Failure{ErrorCode::UnknownMethod, Service::tr("The local cloud service cannot do this.")};
}

void getStoredSwitch(Service& service, const cloud::Call& call)
{
    const StoredSwitch& stored = storedSwitch(call);
    const bool on = optionsOf(service).isOn(stored.option, stored.fallback);
    call.reply(Entries{{stored.entry, textOf(on)}, {"result", textOf(on)}});
}

void setStoredSwitch(Service& service, const cloud::Call& call)
{
    const StoredSwitch& stored = storedSwitch(call);
    const bool changed = optionsOf(service).setOn(stored.option, flagOf(call.entries(), stored.entry));
    call.reply();
    if (changed && stored.push)
        pushReadMessage(service, stored.push, {});
}

// ---- Automatic start

bool autostartEntryExists()
{
    return QFile::exists(os::autostartEntryPath(kAutostartEntry));
}

Entries getNarvBoxAutoRunStatus(Service&, const Entries&)
{
    return {{"autoRun", textOf(autostartEntryExists())}};
}

/// The desktop starts what its autostart folder names: the entry is the switch itself.
void setNarvBoxAutoRunStatus(Service&, const Entries& arg)
{
    const QString path = os::autostartEntryPath(kAutostartEntry);
    if (!flagOf(arg, "autoRun")) {
        if (QFile::exists(path) && !QFile::remove(path))
            throw Failure::ofFile(path);
        return;
    }
    const os::DesktopEntry entry{.name = "Narvbox", .program = os::paths::program("narvbox")};
    if (!os::writeDesktopEntry(path, entry))
        throw Failure::ofFile(path);
}

// ---- Switches that clients hear of

Entries getRealTimeUploadState(Service& service)
{
    return {{"realTimeUpload", textOf(optionsOf(service).isOn("realTimeUpload", true))}};
}

/// The answer comes as the push that a change brings.
void getRealTimeUploadStateAsync(Service& service, const Entries&)
{
    pushReadMessage(service, "notifyRealTimeUploadSwitchStateUpdate", getRealTimeUploadState(service));
}

void setRealTimeUploadState(Service& service, const Entries& arg)
{
    if (optionsOf(service).setOn("realTimeUpload", flagOf(arg, "realTimeUpload")))
        pushReadMessage(service, "notifyRealTimeUploadSwitchStateUpdate", getRealTimeUploadState(service));
}

Entries getNarvBoxMessageFlickStatus(Service& service, const Entries&)
{
    return {{"messageflick", textOf(optionsOf(service).isOn(option::kMessageFlick, true))}};
}

void setNarvBoxMessageFlickStatus(Service& service, const Entries& arg)
{
    if (optionsOf(service).setOn(option::kMessageFlick, flagOf(arg, "messageflick")))
        pushReadMessage(service, "notifyNarvBoxMessageFlickStatusChanged", getNarvBoxMessageFlickStatus(service, {}));
}

// ---- Texts and lists

Entries getTransBubbleFrequncy(Service& service, const Entries&)
{
    return {{"frequncy", optionsOf(service).text(option::kTransBubbleFrequency, "0")}};
}

void setTransBubbleFrequncy(Service& service, const Entries& arg)
{
    bool number = false;
    const int frequency = arg.value("frequncy").toInt(&number);
    if (!number || frequency < 0)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The frequency of transfer notices is no number.")};
    optionsOf(service).setText(option::kTransBubbleFrequency, QString::number(frequency));
}

bool isMenuItem(const QString& name)
{
    return std::ranges::find(kMenuItems, name) != std::end(kMenuItems);
}

/// "result" holds an object with {"visible": bool} for each item asked for that there is.
Entries getRightMenuItemVisible(Service& service, const Entries& arg)
{
    const Options options = optionsOf(service);
    QJsonObject items;
    for (const QJsonValue& name : QJsonDocument::fromJson(arg.value("itemNames").toUtf8()).array()) {
        if (isMenuItem(name.toString()))
            items.insert(name.toString(), QJsonObject{{"visible", options.isOn("menuItem/" + name.toString(), true)}});
    }
    return {{"result", QJsonDocument(items).toJson(QJsonDocument::Compact)}};
}

void setRightMenuItemVisible(Service& service, const Entries& arg)
{
    const QString name = arg.value("itemName");
    if (!isMenuItem(name))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("There is no menu item “%1”.").arg(name)};
    optionsOf(service).setOn("menuItem/" + name, flagOf(arg, "visible"));
}

// ---- Roaming

Entries getRoamingMode(Service& service)
{
    return {{"roamingmode", optionsOf(service).text(option::kRoamingMode, option::kManualRoaming)}};
}

/// The mode, then, as the cloud utility sends them, the storage, whether it is local only, and who asks.
Entries changeRoamingMode(Service& service, const QStringList& arg)
{
    const QString mode = arg.value(0);
    if (mode != QLatin1String("auto") && mode != QLatin1String(option::kManualRoaming))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("There is no roaming mode “%1”.").arg(mode)};
    if (optionsOf(service).setText(option::kRoamingMode, mode))
        service.server.setLogin(service.account.loginRecord());
    return {};
}

// ---- What this desktop has no part of

/// No overlay icons are drawn here, so none can be broken.
Entries isNeedRepairOverlayIcon(Service&, const Entries&)
{
    return {{"needRepair", "false"}};
}

void doRepairOverlayIcon(Service&, const Entries&) { }

/// Neither widget is part of this installation: the switches are kept for the pages that show them.
Entries unsupportedWidget(Service&, const Entries&)
{
    return {{"result", "false"}};
}

// ---- The drive's entries, one for each account and company

const char kDriveEntries[] = "driveCloudDiskEntries";

/// The entries as set, in the order of their first setting: {"userId", "companyId", "companyName", "accountType",
/// "visible"}. This desktop's file manager shows none of them; they are kept for the pages that show them.
QJsonArray driveEntries(Service& service)
{
    return QJsonDocument::fromJson(optionsOf(service).text(kDriveEntries).toUtf8()).array();
}

DrelIpcResult getDriveCloudDiskEntryVisible(Service& service, const Entries& arg)
{
    const QString userId = arg.value("userId");
    QJsonArray entries;
    for (const QJsonValue& entry : driveEntries(service)) {
        if (userId.isEmpty() || entry.toObject().value("userId").toString() == userId)
            entries.append(entry);
    }
    DrelIpcResult result;
    result.resultText = QJsonDocument(entries).toJson(QJsonDocument::Compact).toStdString();
    return result;
}

void setDriveCloudDiskEntryVisible(Service& service, const Entries& arg)
{
    const QString userId = arg.value("userId");
    if (userId.isEmpty())
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The entry names no account.")};
    const QJsonObject wanted{{"userId", userId},
                             {"companyId", arg.value("companyId")},
                             {"companyName", arg.value("companyName")},
                             {"accountType", arg.value("accountType")},
                             {"visible", flagOf(arg, "visible")}};
    QJsonArray entries = driveEntries(service);
    const auto same = [&](const QJsonValue& entry) {
        return entry.toObject().value("userId") == wanted.value("userId")
               && entry.toObject().value("companyId") == wanted.value("companyId");
    };
    const auto found = std::find_if(entries.begin(), entries.end(), same);
    if (found == entries.end())
        entries.append(wanted);
    else
        *found = wanted;
    if (optionsOf(service).setText(kDriveEntries, QJsonDocument(entries).toJson(QJsonDocument::Compact)))
        pushReadMessage(service, "notifyCloudDiskEntryStateChanged", {});
}

// ---- The scene

/// Model 0 is the main window. The choice is the product configuration's, which the next start reads.
void switchSceneModel(Service&, const narv::drel::SwitchSceneModelArg& arg)
{
    constexpr int kMainWindow = 0;
    if (arg.model != kMainWindow)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("There is no scene model %1.").arg(arg.model)};
    if (!qzr::configs::writeUserValue("Support/SyncAssistantSwitch", false))
        throw Failure{ErrorCode::Failed, Service::tr("The choice of the main window could not be kept.")};
}

// ---- Workspaces

/// The company space is the one workspace that an account can have here.
GetWorkspaceStatusResult getWorkspaceStatus(Service& service, const narv::drel::GetWorkspaceStatusArg& arg)
{
    GetWorkspaceStatusResult result;
    const bool asksForActive = std::ranges::find(arg.statusList, std::string("active")) != arg.statusList.end();
    if (asksForActive && service.account.isCompany())
        result.workspaceId = service.account.profile().companyId.toStdString();
    return result;
}

} // namespace

void addSettingsMethods(MethodTable& methods)
{
    for (const StoredSwitch& stored : kStoredSwitches) {
        methods.add(stored.getter, getStoredSwitch);
        methods.add(stored.setter, setStoredSwitch);
    }
    methods.add("getNarvBoxAutoRunStatus", getNarvBoxAutoRunStatus);
    methods.add("setNarvBoxAutoRunStatus", setNarvBoxAutoRunStatus);
    methods.add("getRealTimeUploadStateAsync", getRealTimeUploadStateAsync);
    methods.add("setRealTimeUploadState", setRealTimeUploadState);
    methods.add("getNarvBoxMessageFlickStatus", getNarvBoxMessageFlickStatus);
    methods.add("setNarvBoxMessageFlickStatus", setNarvBoxMessageFlickStatus);
    methods.add("getTransBubbleFrequncy", getTransBubbleFrequncy);
    methods.add("setTransBubbleFrequncy", setTransBubbleFrequncy);
    methods.add("getRightMenuItemVisible", getRightMenuItemVisible);
    methods.add("setRightMenuItemVisible", setRightMenuItemVisible);
    methods.add("getRoamingMode", getRoamingMode);
    methods.add("changeRoamingMode", changeRoamingMode);
    methods.add("isNeedRepairOverlayIcon", isNeedRepairOverlayIcon);
    methods.add("doRepairOverlayIcon", doRepairOverlayIcon);
    methods.add("supportToDeleteFileWidget", unsupportedWidget);
    methods.add("supportSyncFolderLocalBatchDeleteWidget", unsupportedWidget);
    methods.add("getWorkspaceStatus", getWorkspaceStatus);
    methods.add("getDriveCloudDiskEntryVisible", getDriveCloudDiskEntryVisible);
    methods.add("setDriveCloudDiskEntryVisible", setDriveCloudDiskEntryVisible);
    methods.add("switchSceneModel", switchSceneModel);
}

} // namespace service
