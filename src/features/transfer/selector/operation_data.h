#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QStringList>

/// What another module asks the folder selector for: an operation on its files, and where the answer goes.
struct OperationDataInfo
{
    /// The operation codes of a request.
    enum Operation {
        None = -1,
        SaveAs = 0,
        MoveTo = 1,
        CopyTo = 2,
        UploadFiles = 3,
        UploadFile = 4,
        UploadItem = 5,
        MoveFromCollection = 6,
        SendTo = 7,
        SyncTo = 8,
        SelectFile = 9,
        SelectItem = 10,
    };

    int operation = None;
    /// The item type of an upload.
    int saveToItemType = -1;
    /// For SendTo, both are lists separated by ";".
    QString fileId;
    QString groupId;
    QString fileName;
    QStringList files;
    /// Asks to close the open non-modal selector.
    bool close = false;
    QString corpId;
    QString callFrom;
    bool openItemAfterSave = false;
    /// The local socket of the requesting window's modal server.
    QString modalConnectName;
    bool showPrivateFolderEntry = false;
    bool autoOpenPrivateFolder = false;
    /// The caller's context, as JSON text.
    QString handleSource;
    /// Handed back to the page as it came.
    QString custom;
    /// The dialog's result goes back as the Base64 of its UTF-8 bytes.
    bool base64Result = false;

    /// Whether the request can be carried out: it names an operation and, unless that needs none, the files.
    bool isValid() const;
    /// The code that the cloud service knows the operation by.
    int serviceOperation() const { return operation == MoveFromCollection ? MoveTo : operation; }
    bool isFromDrag2im() const { return callFrom == QLatin1String("drag2im"); }
    /// The usage fields of the caller's context: the object "collectInfo" of handleSource, empty without one.
    QJsonObject collectInfo() const;
};

Q_DECLARE_METATYPE(OperationDataInfo)

/// Reads request texts, the Base64 of UTF-8 JSON, and keeps the last usable one.
class OperationDataParser
{
public:
    /// False for a text that is no usable request; the held one then stays.
    bool parse(const QString& text);
    static OperationDataInfo fromJson(const QJsonObject& json);

    OperationDataInfo data() const { return m_data; }
    const OperationDataInfo& record() const { return m_data; }

private:
    QString m_text;
    OperationDataInfo m_data;
};
