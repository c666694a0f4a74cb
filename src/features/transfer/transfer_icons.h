#pragma once

#include <QJsonArray>
#include <QMap>
#include <QStringList>

/// File icons for the transfer list, as PNG pictures in Base64, made once for each suffix. Programs and shortcuts
/// may each look different, so they are made for every path.
class TransferIcons
{
public:
    /// One {"suffix", "localFullPath", "icon"} for each suffix of \a paths, for the first path that has it; "icon" is
    /// missing where there is none.
    QJsonArray iconsFor(const QStringList& paths);

    /// How many pictures were made, for those who watch the cost.
    int renderCount() const { return m_renderCount; }

private:
    static bool isOwnIcon(const QString& suffix);
    QString render(const QString& path);

    QMap<QString, QString> m_cache;
    int m_renderCount = 0;
};
