#pragma once

#include <QDateTime>
#include <QPixmap>

/// One received file, as a row of the file radar's lists.
struct NarvBoxRadarFileInfo
{
    /// The row's identity.
    QString path;
    QString altText;
    QString name;
    /// The name without its suffix.
    QString displayName;
    /// In lower case, without the point.
    QString suffix;
    QPixmap icon;
    /// A RadarType.
    int sourceType = 0;
    QString extraText;
    quint64 size = 0;
    QString sizeText;
    /// What the lists are sorted by.
    QDateTime date;
    qint64 createdSecs = 0;
    QString timeText;
    bool isNew = false;
    /// Which of the row's buttons the pointer is on; 0 for none.
    quint64 hoverButton = 0;
    bool noDisturb = false;
    bool iconReady = false;
    /// The source as the radar's web page numbers it.
    int dirType = 0;
    /// The path before the last move or change of name.
    QString oldPath;
};
