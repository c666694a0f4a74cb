#pragma once

#include "cloudclient/precise_recommend_info.h"

#include <QMap>
#include <QObject>

/// Holds the cloud service's current recommendation for the person: asks for it, reads the answer, reports its usage
/// events and tells the service when the person dismissed it.
class NarvBoxRecommendMgr : public QObject
{
    Q_OBJECT

public:
    static NarvBoxRecommendMgr* instance();

    /// Asks the service, unless the setting "enablePreciseRecommend" was other than "true" at the first request.
    void requestRecommend();
    /// Whether \a json is an answer that counts; \a changed tells whether it differs from the one held.
    bool parseRecommendData(const QString& json, bool& changed);
    PreciseRecommendInfo recommendInfo() const { return m_info; }
    void clearRecommendInfo() { m_info = {}; }
    void notifyRecommendClose();
    void postRecommendEvent(const QString& name, bool withJumpMode);

public slots:
    void onRecommendDataUpdate(const QString& json);
    void onUserVipInfoChanged(const QMap<QString, QString>& info);

signals:
    void sigRecommendDataUpdate(bool accepted, bool changed);

private:
    NarvBoxRecommendMgr();

    PreciseRecommendInfo m_info;
    QString m_rawText;
};
