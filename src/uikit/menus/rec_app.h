#pragma once

#include <QObject>

/// One application recommended for a file.
struct RecAppStruct
{
    QString id;
    /// The caption of its menu row.
    QString name;
    /// It works on the file and needs a local copy of it.
    bool needFile = true;
};

Q_DECLARE_METATYPE(RecAppStruct)

/// The file for which applications are recommended.
struct RecAppFileInfo
{
    /// With its suffix.
    QString fileName;
    QString fileId;
    QString groupId;
    QString roamingId;
    bool isCloudFile = false;
    QString localPath;

    /// A name, and the cloud ids of a cloud file or the path of a local one.
    bool isComplete() const;
};

/// Recommends applications for a file and starts the one chosen from a file menu. The feature that knows the
/// applications registers one; without it the file menus offer none.
class KRecAppProvider : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Null when none is registered.
    static KRecAppProvider* instance();
    /// The provider stays registered until it is destroyed or another one takes its place.
    static void setInstance(KRecAppProvider* provider);

    /// In the order of the menu; remembered, with \a entry (where the menu was opened), for the launch.
    virtual QList<RecAppStruct> getRecAppList(const RecAppFileInfo& file, int entry) = 0;
    /// What the next launch shows its windows over.
    virtual void setParentWidget(QWidget* widget) = 0;
    virtual void setSourceName(const QString& source) = 0;

public slots:
    /// Starts the application of the sending QWidgetAction, which carries it as its property "__KRecAppStruct__".
    virtual void onRecAppAction() = 0;
};
