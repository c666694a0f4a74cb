#pragma once

#include <QString>
#include <QVariantMap>

/// What one item of remote panel material leads to: a web page, or the membership purchase.
struct NarvBoxUpgradeLink
{
    enum JumpType { None = 0, WebLink = 1, Purchase = 2 };

    int jumpType = None;
    bool openInHostBrowser = true;
    QString link;
    QString component;
    QString csource;
    QString payconfig;
    QString position;
    QString mkKey;

    /// A key with the prefix "hover_" wins over the plain one.
    static NarvBoxUpgradeLink fromMaterial(const QVariantMap& item, const QString& mkKey);
    /// The web address, or the purchase text; empty for any other jump type.
    QString linkText() const;
    /// Opens the page or asks the cloud service to offer the purchase.
    void open() const;
};

/// Tells the remote configuration that its material was clicked at \a position.
void reportMirrowClick(const QString& channelCode, const QString& position);
