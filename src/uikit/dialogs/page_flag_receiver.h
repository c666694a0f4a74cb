#pragma once

#include <QString>

/// A content widget of an application window that wants to know who opened the window last. The window hands it its
/// page flag on every show.
class IKPageFlagReceiver
{
public:
    virtual void setPageFlag(const QString& flag) = 0;

protected:
    ~IKPageFlagReceiver() = default;
};
