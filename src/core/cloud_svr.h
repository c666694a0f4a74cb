#pragma once

#include "core/request.h"
#include "platform/cloud/cloud_svr_proxy.h"
#include "schema/results_types.h"

/// The add-on's proxy to the cloud service. It knows the account's membership and the service's features, and relays
/// the service's pushes.
class NarvBoxCloudSvr : public KCloudSvrProxy
{
    Q_OBJECT

public:
    /// The bits of vipFlags().
    enum VipFlag { VipUnset = -1, PlinthVip = 1, NarvVip = 2, Type14Vip = 4, SuperVip = 8, CompanyUser = 16 };

    struct RegisterInfo
    {
        int regDays = 0;
    };

    struct SearchQuery
    {
        QString searchName;
        int offset = 0;
        int count = 0;
        QString exts;
        QString orderBy;
        QString order;
    };

    struct ContentSearchOptions
    {
        bool includeFolder = false;
        bool searchFileName = false;
        bool searchFileContent = false;
        int highlightLen = 0;
    };

    explicit NarvBoxCloudSvr(QObject* parent = nullptr);

    static QStringList userTypeList();
    /// The account's first user type; "0" when it has none.
    static QString userType();

    /// VipUnset while nobody is signed in, 0 for an account without membership.
    int vipFlags() const { return m_vipFlags; }
    bool isVip() const { return hasFlag(m_vipFlags, PlinthVip | NarvVip | SuperVip); }
    bool isCompanyUser() const { return isCompanyUserFlag(m_vipFlags); }
    /// "normal", "super", "narv", "plinth", or empty.
    QString vipTypeName() const;

    /// VipUnset for a code that stands for no membership.
    static int vipFlagFromUserType(int code);
    // Each is false for VipUnset.
    static bool isPlinthVipFlag(int flags) { return hasFlag(flags, PlinthVip); }
    static bool isNarvVipFlag(int flags) { return hasFlag(flags, NarvVip); }
    static bool isSuperVipFlag(int flags) { return hasFlag(flags, SuperVip); }
    static bool isCompanyUserFlag(int flags) { return hasFlag(flags, CompanyUser); }

    bool isFeatureSupported(const QString& name) const { return m_features.contains(name, Qt::CaseInsensitive); }
    bool isLoginOffline() const;
    const RegisterInfo& userRegisterInfo() const { return m_registerInfo; }

    // The service's requests that the add-on makes from several places. Each is sent when the caller sends it.
    static Request<KRpcResponse> cancelTask(const QString& taskId);
    static Request<ChangeContentSearchStatusResult> changeContentSearchStatus(bool status);
    static Request<GetContentSearchStatusResult> getContentSearchStatus();
    static Request<CloudDocSearchResult> cloudDocSearch(const SearchQuery& query);
    static Request<CloudDocContentSearchResult> cloudDocContentSearch(const SearchQuery& query,
                                                                      const ContentSearchOptions& options);
    static Request<DownloadCloudFileResult> downloadFileFromCloud(const QString& fileId, const QString& groupId,
                                                                  const QString& displayName, const QString& historyId,
                                                                  const QString& roamingId);
    /// Asks for the signed-in form of an address. An empty one sends nothing and gives an empty call id.
    static Request<KRpcResponse> redirect(const QString& url);
    static Request<KRpcResponse> showAccountListDlg(const QString& argument);
    /// Opens the web address \a url in the person's browser, signed in as the account where it is one of the product's
    /// sites: the service gives the sign-in link.
    void openAutoLoginUrl(const QString& url);
    /// Offers the membership that suits \a flags; VipUnset means the account's own.
    static Request<KRpcResponse> showUpgradeVip(int flags, const QString& csource, const QString& position,
                                                const QString& component);
    void requestUpgradeVip(const QString& source, const QString& extra) override;

public slots:
    void onFirstMainWindowShown();

signals:
    /// The service's online state changed, in either direction.
    void drelOffline();
    void vipInfoUpdated();
    void socketConnected();
    void socketDisconnected();
    void signal_vipInfoChanged(const QMap<QString, QString>& info);
    void notifyRecentFileListChanged();
    void notifyFileCreation(const NotifyFileCreationArg& arg);
    void notifyNewMsgListArrived(const QStringList& messages);
    void notifyActionsMapForReadMessage(const QMap<QString, QString>& actions);
    void notifyShareDiscussion(const QMap<QString, QString>& discussion);
    void notifyUserThumbnail(const NotifyUserThumbnailArg& arg);
    void notifyRecentFileStateChanged(const QVector<narv::drel::CloudItem>& items);

private:
    static bool hasFlag(int flags, int bits) { return flags != VipUnset && (flags & bits) != 0; }

    void onDrelInited();
    void onLoginStatusChanged();
    void onVipInfoChanged(const QVariant& info);
    void onStartDrelProcess();
    void onUpdateLoginInfo(bool ok, const QString& callId, const KRpcResponse& response);
    void onGetDrelFeatureSupports(bool ok, const QString& callId, const DrelIpcResult& result);
    void updateVipFlags();

    bool m_inited = false;
    int m_vipFlags = VipUnset;
    RegisterInfo m_registerInfo;
    QStringList m_features;
};
