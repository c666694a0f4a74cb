#pragma once

#include "platform/cloud/call.h"
#include "programs/service/failure.h"

#include <QHash>

#include <memory>

namespace service {

class Reader;
class ReaderPool;
namespace names {
class InMemory;
}
class Service;
struct Item;
struct Task;

/// The entries of a generic call, or of a reply.
using Entries = cloud::TextMap;

/// Method names and their handlers. A handler is a function of the Service and the call's argument: a message
/// structure, Entries, a QStringList, or nothing. It returns its result, or nothing, and fails by throwing Failure.
/// One that answers later takes the cloud::Call itself.
///
/// A method that writes, or that touches the service's state in memory, is added with add() and runs on the answering
/// thread, one after the other in the order of the calls. One that only reads the store is added with addReader():
/// its handler takes a Reader in place of the Service and runs on a thread of its own, beside the others, over one
/// snapshot of what was committed. Its answer may overtake those of earlier calls, which clients match by call id.
class MethodTable
{
public:
    enum class Access { SignedIn, Anybody };

    explicit MethodTable(Service& service);
    ~MethodTable();

    template <typename Result, typename... Arg>
    void add(const QString& name, Result (*handler)(Service&, const Arg&...), Access access = Access::SignedIn)
    {
        const auto invoke = [this, handler](const cloud::Call& call) {
            if constexpr (!std::is_void_v<Result>) {
                call.reply(handler(m_service, argumentOf<Arg>(call)...));
            } else {
                handler(m_service, argumentOf<Arg>(call)...);
                if constexpr (!(std::is_same_v<Arg, cloud::Call> || ...))
                    call.reply();
            }
        };
        m_methods.insert(name, {invoke, access});
    }

    /// How long a reader's work may take.
    enum class Length {
        /// It may grow with the store: it runs on a reader thread.
        Any,
        /// It does not grow with the store, such as the storage figures, which read a row or two: it runs on the
        /// answering thread, over a reader of that thread's own, which spares the call a hand-over to a reader thread
        /// and back, each of which waits for the system to run the thread that takes it.
        Short,
    };

    template <typename Result, typename... Arg>
    void addReader(const QString& name, Result (*handler)(Reader&, const Arg&...), Access access = Access::SignedIn,
                   Length length = Length::Any)
    {
        static_assert(!(std::is_same_v<Arg, cloud::Call> || ...), "A reader answers with what it returns.");
        const auto invoke = [this, handler, length](const cloud::Call& call) {
            // Read and checked here, against the account as the answering thread knows it.
            std::tuple<Arg...> arguments{argumentOf<Arg>(call)...};
            auto work = [handler, arguments = std::move(arguments)](Reader& reader) {
                return std::apply(
                    [&](const Arg&... arg) {
                        if constexpr (std::is_void_v<Result>) {
                            handler(reader, arg...);
                            return nothingToTell();
                        } else {
                            return cloud::encode(handler(reader, arg...));
                        }
                    },
                    arguments);
            };
            if (length == Length::Short)
                readHere(call, std::move(work));
            else
                read(call, std::move(work));
        };
        m_methods.insert(name, {invoke, access});
    }

    void dispatch(const cloud::Call& call) const;
    /// In no particular order.
    QStringList names() const { return m_methods.keys(); }

private:
    struct Method
    {
        std::function<void(const cloud::Call&)> invoke;
        Access access = Access::SignedIn;
    };

    template <typename Arg>
    Arg argumentOf(const cloud::Call& call) const
    {
        if constexpr (std::is_same_v<Arg, cloud::Call>) {
            return call;
        } else if constexpr (std::is_same_v<Arg, Entries>) {
            return entriesOf(call);
        } else {
            auto arg = call.argument<Arg>();
            if (!arg)
                throw malformed();
            if constexpr (requires { arg->userId; })
                checkUser(QString::fromStdString(arg->userId));
            return std::move(*arg);
        }
    }

    /// Runs \a work on a reader, and answers with the result that it encodes, or its failure.
    void read(const cloud::Call& call, std::function<std::string(Reader&)> work) const;
    /// The same on this thread.
    void readHere(const cloud::Call& call, std::function<std::string(Reader&)> work) const;
    static std::string nothingToTell();

    Entries entriesOf(const cloud::Call& call) const;
    void checkUser(const QString& userId) const;
    static Failure malformed();

    Service& m_service;
    QHash<QString, Method> m_methods;
    /// Made before the readers, which read it, and gone after them.
    const std::unique_ptr<names::InMemory> m_names;
    const std::unique_ptr<ReaderPool> m_readers;
    /// The answering thread's, for the short reads, made at the first.
    mutable std::unique_ptr<Reader> m_here;
};

void fail(const cloud::Call& call, const Failure& failure);

/// A path that a client named. Throws Failure unless it is absolute.
QString localPathFrom(const std::string& text);
/// The same for a file or folder that must exist.
QString existingPathFrom(const std::string& text);

/// The cloud drive on this computer is the cache folder: shows the item there, or the folder that would hold it.
/// Throws Failure.
void showInCloudDrive(Service& service, const Item& item);

/// Shows a task's file or folder in the file manager. The answer waits a moment off the answering thread, as that of
/// the cloud drive's folder does, for the desktop's opener to say that it has no program for folders: "result" is then
/// "unshown", with the folder in "path", so that the caller can tell the person.
void revealTaskItem(Service& service, const Task& task, const cloud::Call& call);

// One file for each.
void addAccountMethods(MethodTable& methods);
void addCompanyMethods(MethodTable& methods);
void addConflictMethods(MethodTable& methods);
/// A download of the current version of \a file that waits beside its local copy until "deployFileCache" puts it there.
Task deploymentDownload(Service& service, const Item& file);
void addControlMethods(MethodTable& methods);
void addHomeMethods(MethodTable& methods);
void addItemMethods(MethodTable& methods);
void addListingMethods(MethodTable& methods);
void addSearchMethods(MethodTable& methods);
void addMessageMethods(MethodTable& methods);
void addSelectorMethods(MethodTable& methods);
void addShareMethods(MethodTable& methods);
void addShareFolderMethods(MethodTable& methods);
void addShareFolderItemMethods(MethodTable& methods);
void addTransferMethods(MethodTable& methods);
void addTransferListMethods(MethodTable& methods);
void addSyncFolderMethods(MethodTable& methods);
void addSyncAssistantMethods(MethodTable& methods);
void addSyncAssistantAccountMethods(MethodTable& methods);
void addSyncAssistantFileMethods(MethodTable& methods);
void addWebMethods(MethodTable& methods);
void addVersionMethods(MethodTable& methods);
void addRadarMethods(MethodTable& methods);
void addDesktopSyncMethods(MethodTable& methods);
void addSettingsMethods(MethodTable& methods);
void addCacheMethods(MethodTable& methods);
void addAutoUpdateMethods(MethodTable& methods);

} // namespace service
