// The bytes on the cloud service's socket, read by either end: frames, and in them the payloads that the program
// reads as replies, pushes and the login record, and that the service reads as the arguments of calls.

#include "fuzz/fuzz.h"
#include "platform/cloud/call.h"
#include "platform/cloud/connection.h"
#include "platform/cloud/events.h"
#include "platform/cloud/login_cache.h"
#include "schema/drel_types.h"
#include "schema/results_types.h"
#include "schema/wire_types.h"

namespace {

using namespace narv::drel;

template <typename Value>
void decodeOne(const std::string& payload)
{
    Value value;
    if (!cloud::decode(payload, value))
        return;
    // What a reader accepts, a writer must write back in a form that reads the same.
    Value again;
    fuzz::check(cloud::decode(cloud::encode(value), again) && again == value, "a decoded value round-trips");
}

template <typename... Value>
void decodeAs(const std::string& payload)
{
    (decodeOne<Value>(payload), ...);
}

template <typename... Arg>
void readArguments(const cloud::Call& call)
{
    (call.argument<Arg>(), ...);
}

void readAsProgram(const narv::wire::Frame& frame)
{
    static KDrelEventObject events;
    events.deliver(frame.method, frame.payload);
    decodeAs<KDrelIpcLoginCache, DrelIpcResult, GetInfoListResult, GetGroupInfoListResult, GetCloudFileInfoResult,
             QVector<CloudItem>, QVariant, cloud::TextMap, QStringList, QString>(frame.payload);
}

void readAsService(const narv::wire::Frame& frame)
{
    bool answered = false;
    {
        const cloud::Call call(QString::fromStdString(frame.operation.empty() ? frame.method : frame.operation),
                               frame.payload, [&](bool, const std::string&) { answered = true; });
        call.texts();
        call.entries();
        readArguments<DrelIpcArg, GetInfoListArg, UploadFileArg, MoveArg, CopyArg, RenameArg, RemoveArg,
                      DownloadItemsArg, CloudItemsCopyToArg, NotifyActionsMapArg, ShowFileShareDlgArg>(call);
    }
    fuzz::check(answered, "a call that nobody answers fails");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    const QByteArray received(reinterpret_cast<const char*>(data), int(size));
    int offset = 0;
    narv::wire::Frame frame;
    while (cloud::readFrame(received, offset, frame) == cloud::FrameRead::Whole) {
        fuzz::check(offset <= received.size(), "a frame lies inside what was received");
        narv::wire::Frame again;
        fuzz::check(cloud::decode(cloud::encode(frame), again) && again == frame, "a frame round-trips");
        readAsProgram(frame);
        readAsService(frame);
        frame = {};
    }
    return 0;
}
