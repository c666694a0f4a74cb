#pragma once

#include <QObject>

#include <functional>
#include <string>

class DrelIpcResult;

/// Asks the cloud service to fetch a small piece of web data.
class KCommonHttpInterface : public QObject
{
    Q_OBJECT

public:
    /// Gets the answer's data, which is empty after any failure.
    using Callback = std::function<void(const std::string& data)>;

    /// Replaces the callback of an earlier request.
    void request(Callback callback);

protected:
    virtual std::string requestName() const = 0;

private:
    void sendIpcRequest();
    void OnSlotInvoke(bool ok, const QString& callId, const DrelIpcResult& result);

    Callback m_callback;
};

/// Fetches what the membership upgrade button should recommend.
class KNarvBoxCdnHttpAccessor : public KCommonHttpInterface
{
public:
    enum Kind { VipUpgradeButton = 0 };

    explicit KNarvBoxCdnHttpAccessor(int kind = VipUpgradeButton)
        : m_kind(kind)
    {
    }

protected:
    std::string requestName() const override
    {
        return m_kind == VipUpgradeButton ? "getVipUpgradeBtnRecommandInfo" : "";
    }

private:
    const int m_kind;
};

/// Fetches when the membership expires.
class KNarvBoxHttpVipExpiryInfo : public KCommonHttpInterface
{
protected:
    std::string requestName() const override { return "getVipExpireInfo"; }
};
