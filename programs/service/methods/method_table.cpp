/*
 * Routes a client's call to the handler registered under its name, after checking that the handler
 * exists and that its sign-in rule is met. Handlers signal errors by throwing Failure, which
 * dispatch hands to fail() for the log and the reply. The helpers below check accounts and local
 * paths before handlers use them.
 */
#include "programs/service/methods/method_table.h"

#include "programs/service/methods/reader_pool.h"
#include "programs/service/service.h"
#include "programs/service/store/name_memory.h"
#include "schema/results_types.h"

#include <QDir>

namespace service {

static_assert(static_cast<int>(ErrorCode::Failed) == ResultState::Failed
                  && static_cast<int>(ErrorCode::NotFound) == ResultState::NotFound,
              "An error code is the state of the failed reply.");

// Members are initialised in the order of their declaration, so m_names must be declared before
// m_readers, which is given its raw pointer.
MethodTable::MethodTable(Service& service)
    : m_service(service)
    , m_names(std::make_unique<names::InMemory>(service.storage.database))
    , m_readers(std::make_unique<ReaderPool>(Reader::Paths{.folder = service.storage.folder,
                                                           .database = service.storage.database.path(),
                                                           .contents = service.files.contentsFolder(),
                                                           .cache = service.storage.cache.root(),
                                                           .names = m_names.get()}))
{
}

MethodTable::~MethodTable() = default;

// An unknown name yields a default Method with an empty invoke. The catch covers only what is
// thrown before invoke returns; handlers that answer later must call fail() themselves.
void MethodTable::dispatch(const cloud::Call& call) const
try {
    const Method method = m_methods.value(call.name());
    if (!method.invoke)
        throw Failure{ErrorCode::UnknownMethod, Service::tr("The local cloud service cannot do this.")};
    if (method.access == Access::SignedIn && !m_service.account.isSignedIn())
        throw Failure{ErrorCode::NotSignedIn, Service::tr("Please sign in first.")};
    method.invoke(call);
} catch (const Failure& failure) {
    fail(call, failure);
}

Entries MethodTable::entriesOf(const cloud::Call& call) const
{
    const Entries entries = cloud::toQt(argumentOf<narv::drel::DrelIpcArg>(call).argMap);
    checkUser(entries.value("userId"));
    checkUser(entries.value("userID"));
    return entries;
}

// A request that names no account passes.
void MethodTable::checkUser(const QString& userId) const
{
    if (!userId.isEmpty() && userId != m_service.account.userId())
        throw Failure{ErrorCode::AccessDenied, Service::tr("The request is for another account.")};
}

Failure MethodTable::malformed()
{
    return {ErrorCode::InvalidArgument, Service::tr("The request is malformed.")};
}

void fail(const cloud::Call& call, const Failure& failure)
{
    logFailure({failure.code, call.name() + ": " + failure.message});
    call.fail(failure.message, static_cast<int>(failure.code));
}

// The path must be absolute. Cleaning works on the text alone: "/a/../b//c" becomes "/b/c", and
// symbolic links are not resolved.
QString localPathFrom(const std::string& text)
{
    const QString path = QString::fromStdString(text);
    if (!path.startsWith('/') || path.contains(QChar::Null))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The request names no local file or folder.")};
    return QDir::cleanPath(path);
}

QString existingPathFrom(const std::string& text)
{
    const QString path = localPathFrom(text);
    if (!os::nameExists(path))
        throw Failure::ofFile(path);
    return path;
}

} // namespace service
