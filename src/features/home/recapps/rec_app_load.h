#pragma once

#include "uikit/menus/rec_app.h"

/// The load of a recommended application for a file, as its load window follows it: which application it is for,
/// and how far it has come. A launch is one; the window knows it only as this.
class KRecAppLoad : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual const RecAppStruct& appInfo() const = 0;

signals:
    /// From 0 to 1.
    void taskLoadProgress(double progress);
    void taskLoadCancel();
    void taskLoadSuccess();
};
