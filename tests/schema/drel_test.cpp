/*
 * Pins the form in which these structures travel. Each row of the shape table comes from a
 * default-built structure that is encoded, then read back once for each written field with that
 * field cut out, so ids, types and requiredness are observed on the wire. The other tests fix what
 * a shape cannot show: default values, the flags of set fields, exact bytes and moves.
 */
#include "schema/drel_types.h"
#include "schema/encoding.h"
#include "support/base/runner.h"

#include <limits>

using namespace apache::thrift::protocol;
using namespace narv::drel;
using apache::thrift::TBase;
using test::decode;
using test::encode;

namespace {

// Generated readers throw INVALID_DATA when a structure ends without a required field, so that
// type alone counts as a refusal. A transport error, as for truncated bytes, is not caught here.
// One message can be read into repeatedly, because each read tracks the required fields afresh.
bool refuses(TBase& message, const QByteArray& bytes)
{
    test::Wire wire(bytes);
    try {
        message.read(&wire.protocol);
        return false;
    } catch (const TProtocolException& error) {
        return error.getType() == TProtocolException::INVALID_DATA;
    }
}

/// What a peer sees of a structure: one letter for each field id, a capital where a message without that field is
/// refused, and a dot for an id that is not written.
QString shapeOf(TBase&& message)
{
    // Enumerations travel as T_I32 and so show as 'i'. A type missing from this table would give a
    // null character, which matches no expected letter.
    static const QMap<TType, QChar> letters{{T_BOOL, 'b'},   {T_I32, 'i'},    {T_I64, 'l'}, {T_DOUBLE, 'd'},
                                            {T_STRING, 's'}, {T_STRUCT, 'r'}, {T_MAP, 'm'}, {T_LIST, 'v'}};
    const QByteArray whole = encode(message);
    test::Wire wire(whole);
    QString shape;
    for (;;) {
        // Everything consumed so far, up to the header of the next field. Joined with what is
        // still unread after the skip, it gives the message with exactly one field missing.
        const QByteArray before = whole.chopped(wire.unread().size());
        std::string name;
        TType type = T_STOP;
        int16_t id = 0;
        wire.protocol.readFieldBegin(name, type, id);
        if (type == T_STOP)
            return shape;
        wire.protocol.skip(type);
        // Relies on fields being written in rising order of id. For DownloadCloudFilesExArg the
        // shape is "V" when id 3 comes, so it is padded to "V." and the letter lands third: "V.m".
        shape = shape.leftJustified(id - 1, '.');
        shape += refuses(message, before + wire.unread()) ? letters[type].toUpper() : letters[type];
    }
}

} // namespace

#define SHAPE(Structure, expected) QTest::newRow(#Structure) << shapeOf(Structure()) << expected

class DrelTest : public QObject
{
    Q_OBJECT

private slots:
    // A peer that was built earlier relies on these. A row may gain a small letter at its end, and nothing else.
    void idsTypesAndRequiredness_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        SHAPE(DrelIpcArg, "SSM");
        SHAPE(NarvBoxAsynCommandLineArg, "Sm");
        SHAPE(NotifyActionsMapArg, "IMm");
        SHAPE(CloudItem, "SSSLSSSSLLSBISIDRssviblbsssslm");
        SHAPE(UserAcl, "BBBBBBBBBBBBm");
        SHAPE(GroupInfo, "ISLLSSSSSrlbssssm");
        SHAPE(CloudEventItem, "SSSSSILSSSSRRLLSBm");
        SHAPE(FileEventItem, "SLLLSSSSSSm");
        SHAPE(GroupEventItem, "SSSSSSm");
        SHAPE(FileActionArgEntry, "ISSSSSsssssm");
        SHAPE(DownloadFileInfo, "SSSb");
        SHAPE(MsgStatusChangedItem, "SS");
        SHAPE(CallNotifyMsgStatusChangedArg, "IVm");
        SHAPE(BatchCopyArg, "SSSSVsm");
        SHAPE(CopyArg, "SSSSSssm");
        SHAPE(MoveArg, "SSSSSSSm");
        SHAPE(RenameArg, "SSSSSsm");
        SHAPE(RenameGroupArg, "SSSm");
        SHAPE(RemoveArg, "SSSSSSsbbsm");
        SHAPE(CloudItemsCopyToArg, "SSSVm");
        SHAPE(CloudItemsMoveToArg, "SSVm");
        SHAPE(CreateFileArg, "SSSSSbbm");
        SHAPE(CreateFolderArg, "SSSSbm");
        SHAPE(CloudItemsSaveAsArg, "SSVBm");
        SHAPE(SaveToCloudDirArg, "SSSSim");
        SHAPE(DownloadCloudFileArg, "SSSSSSm");
        SHAPE(DownloadCloudFilesArg, "SVSbm");
        SHAPE(DownloadCloudFilesExArg, "V.m");
        SHAPE(DownloadDirArg, "SVSm");
        SHAPE(DownloadItemsArg, "SSSVvibvm");
        SHAPE(UploadFileArg, "SSSSSBSSSSBBsm");
        SHAPE(UpdateCloudItemByCacheTaskArg, "SSSBm");
        SHAPE(GetInfoListArg, "SSSIIbbmis");
        SHAPE(GetLinkInfoListArg, "SIbmb");
        SHAPE(GetGroupInfoArg, "SSLm");
        SHAPE(GetRecycleBinListArg, "Sm");
        SHAPE(GetCloudFileInfoArg, "SSbbm");
        SHAPE(GetConflictFileInfoArg, "SSSm");
        SHAPE(CancelFileShareArg, "SSSm");
        SHAPE(DelRoamingRecordArg, "SBm");
        SHAPE(CompanyGroupItem, "SSSSBSLLSSSSSSIVm");
        SHAPE(CompanyGroupSearchResult, "IIVm");
        SHAPE(GetCompanySpaceListArg, "m");
        SHAPE(CloudDocContentSearchArg, "SSSSIIBBBIm");
        SHAPE(CloudDocSearchArg, "SSSSIIm");
        SHAPE(ChangeContentSearchStatusArg, "Im");
        // Writes nothing but the stop byte.
        SHAPE(GetContentSearchStatusArg, "");
        SHAPE(CheckDesktopSyncSwitchConflictArg, "SILm");
        SHAPE(CheckDesktopSyncWorkWellArg, "SSIm");
        SHAPE(QueryDesktopSyncStateArg, "Sm");
        SHAPE(QueryDesktopSyncSwitchStateArg, "Sm");
        SHAPE(TurnOnDesktopSyncArg, "SILm");
        SHAPE(ShowDesktopSyncSettingArg, "SSm");
        SHAPE(GetWorkspaceStatusArg, "VSm");
        SHAPE(NotifyExitArg, "SBm");
        SHAPE(NotifyShowSettingsArg, "S.m");
        SHAPE(NotifyShowtTransDeatilArg, "Sm");
        SHAPE(OpenCloudDiskArg, "SSSm");
        SHAPE(OpenVirtualCloudDiskArg, "SSSSBsm");
        SHAPE(ShowFileShareDlgArg, "SSSSLLBLms");
        SHAPE(ShowResolveFileConflictDlgArg, "SSSBm");
        SHAPE(SubmitCloudCacheMigrateDlgEventArg, "Im");
        SHAPE(SwitchSceneModelArg, "Im");
    }

    void idsTypesAndRequiredness()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // A reader leaves a field that is absent, and not required, at the value from the constructor.
    // Changing one of these therefore changes what a message without the field means.
    void defaultsOtherThanZero()
    {
        QCOMPARE(CloudItem().progress, -1);
        QCOMPARE(GetInfoListArg().depth, 1);
        QVERIFY(GetInfoListArg().needSync);
        QVERIFY(GetLinkInfoListArg().needSync);
        QVERIFY(RemoveArg().showErrorBubble);
        QVERIFY(!RemoveArg().removeCompletely);
        QVERIFY(DownloadFileInfo().isDirPath);
        QVERIFY(DownloadCloudFilesArg().isDirPath);
        QVERIFY(UpdateCloudItemByCacheTaskArg().bSkipRoamingCache);
        QVERIFY(OpenVirtualCloudDiskArg().createWhenNoExists);

        const CloudDocContentSearchArg search;
        QVERIFY(search.include_folder && search.search_file_name && !search.search_file_content);
    }

    // A default in the definition raises the flag at construction, so an optional field that has
    // one is written without a call of its setter. Fields of default requiredness are written
    // whatever their flag says.
    void onlyFieldsWithADefaultStartAsSet()
    {
        const auto item = CloudItem().__isset;
        QVERIFY(item.virtualType && item.autoUpdate && item.cloudVersion && item.syncFolder && item.shareCTime);
        QVERIFY(!item.fileId && !item.category && !item.extraParam);
        QVERIFY(DownloadItemsArg().__isset.reason);
        QVERIFY(!SaveToCloudDirArg().__isset.itemType);
    }

    // Both fields are plain 32-bit integers, not C++ enumerations, so a number that this build has
    // no name for survives the round trip unchanged.
    void enumeratedFieldsHoldAnyValue()
    {
        for (const int32_t value : {std::numeric_limits<int32_t>::min(), -1, std::numeric_limits<int32_t>::max()}) {
            CloudItem item;
            item.fileState = value;
            item.virtualType = value;
            const auto received = decode<CloudItem>(encode(item));
            QCOMPARE(received.fileState, value);
            QCOMPARE(received.virtualType, value);
        }
    }

    void genericCallBytes()
    {
        DrelIpcArg call;
        call.method = "go";
        // Given in reverse to show that the map is written sorted by key. The explicit length
        // keeps the zero byte, which a plain "\0" literal would lose by ending there.
        call.argMap = {{"b", std::string(1, '\0')}, {"a", "é"}};
        QCOMPARE(encode(call),
                 QByteArray::fromHex("0b 0001 00000000"
                                     "0b 0002 00000002 676f"
                                     "0d 0003 0b 0b 00000002  00000001 61 00000002 c3a9  00000001 62 00000001 00"
                                     "00"));
    }

    void nestedRecordBytes()
    {
        DownloadCloudFilesExArg download;
        DownloadFileInfo& file = download.fileInfo.emplace_back();
        file.fileId = "f";
        file.historyId = "h";
        file.downloadPath = "p";
        // The list header gives the element type 0c and a count of 1. The record closes with its
        // own 00 before the outer fields go on, and its field 4 travels as 01 although only the
        // three strings were assigned.
        QCOMPARE(encode(download),
                 QByteArray::fromHex("0f 0001 0c 00000001"
                                     "   0b 0001 00000001 66  0b 0002 00000001 68  0b 0003 00000001 70  02 0004 01  00"
                                     "0d 0003 0b 0b 00000000"
                                     "00"));
    }

    void targetTabTravelsOnlyOnceSet()
    {
        NotifyShowSettingsArg settings;
        QCOMPARE(encode(settings), QByteArray::fromHex("0b 0001 00000000  0d 0003 0b 0b 00000000  00"));
        // The setter also raises the flag, which plain assignment would not. An empty value is
        // thus distinct from an absent one: field 2 appears with length 0.
        settings.__set_targetTab("");
        QCOMPARE(encode(settings),
                 QByteArray::fromHex("0b 0001 00000000  0b 0002 00000000  0d 0003 0b 0b 00000000  00"));
    }

    void movingTakesTheContentsOver()
    {
        CloudItem item;
        // One element makes the list allocate, so that equal addresses prove a handover; a copy
        // would have storage of its own.
        item.category = {"document"};
        const std::string* storage = item.category.data();
        const CloudItem moved = std::move(item);
        QVERIFY(moved.category.data() == storage);
    }
};

NARVBOX_TEST(DrelTest)
#include "drel_test.moc"
