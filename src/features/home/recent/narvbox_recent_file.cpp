#include "features/home/recent/narvbox_recent_file.h"

#include "core/helpers/cloud_roots.h"
#include "features/home/recent/recent_record_library.h"

#include <QMetaMethod>

namespace {

const RecentRecordLibrary& library()
{
    return RecentRecordLibrary::instance();
}

/// Calls \a function when the library has it, and gives \a fallback otherwise.
template <typename Function, typename Result, typename... Arg>
Result callOr(Function function, Result fallback, Arg&&... arg)
{
    return function ? function(std::forward<Arg>(arg)...) : fallback;
}

template <typename Function, typename... Arg>
void call(Function function, Arg&&... arg)
{
    if (function)
        function(std::forward<Arg>(arg)...);
}

bool isCloudAreaFile(const QVariantMap& record)
{
    return narvbox::NarvBoxHelper::isPathUnderCloudRoot(record.value("filePath").toString());
}

} // namespace

NarvBoxRecentFile::NarvBoxRecentFile(QObject* parent)
    : KRecentFileProxy(parent)
{
    // Receivers on other threads, and signal spies, need the records' type by the name that the signals use.
    qRegisterMetaType<RecordInfoList>("RecordInfoList");
    call(library().init, WorkMode::Default);
    connectLibrarySignals();
}

NarvBoxRecentFile::~NarvBoxRecentFile()
{
    call(library().uninit);
}

// Each signal of the proxy passes on the library's signal of the same signature.
void NarvBoxRecentFile::connectLibrarySignals()
{
    const QMetaObject& proxy = KRecentFileProxy::staticMetaObject;
    for (int i = proxy.methodOffset(); i < proxy.methodCount(); ++i) {
        const QMetaMethod signal = proxy.method(i);
        QObject* events = callOr(library().eventObject, static_cast<QObject*>(nullptr));
        if (!events || signal.methodType() != QMetaMethod::Signal)
            continue;
        const int index = events->metaObject()->indexOfSignal(signal.methodSignature().constData());
        if (index >= 0)
            connect(events, events->metaObject()->method(index), this, signal);
    }
}

void NarvBoxRecentFile::loadRecentRecords(RecordType type)
{
    call(library().loadRecords, type);
}

void NarvBoxRecentFile::updateRecentRoamingFiles(bool first, const QString& text, bool second)
{
    call(library().updateRoamingFiles, text, first, second);
}

RecordInfoList NarvBoxRecentFile::recentRecords(RecordType type, int count, bool flag)
{
    return callOr(library().records, RecordInfoList(), type, count, flag);
}

bool NarvBoxRecentFile::isRecordLoaded(RecordType type)
{
    return callOr(library().isLoaded, false, type);
}

void NarvBoxRecentFile::addRecentRecord(const QVariantMap& record)
{
    if (!isCloudAreaFile(record))
        call(library().addRecord, record);
}

void NarvBoxRecentFile::removeRecentRecord(const QString& key)
{
    call(library().removeRecord, key, true, false);
}

bool NarvBoxRecentFile::updateRecentRecord(const QVariantMap& record)
{
    // The cloud service keeps the records of the cloud area, which only their cloud id ties to the library's.
    if (record.value("cloudFileId").toString().isEmpty() && isCloudAreaFile(record))
        return false;
    return callOr(library().updateRecord, false, record);
}

void NarvBoxRecentFile::checkLocalRecordExist(RecordType type)
{
    call(library().checkLocalRecords, type);
}

void NarvBoxRecentFile::clearInvalidRecords(RecordType type)
{
    call(library().clearInvalidRecords, type);
}

void NarvBoxRecentFile::setRecordFixed(const QString& key, bool fixed)
{
    call(library().setFixed, key, fixed, true);
}

bool NarvBoxRecentFile::recordFixedStatus(const QString& key)
{
    return callOr(library().fixedStatus, false, key);
}

bool NarvBoxRecentFile::containsRecord(const QString& key)
{
    return callOr(library().contains, false, key);
}
