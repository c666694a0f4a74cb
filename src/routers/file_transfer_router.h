#pragma once

#include <QObject>

/// Carries what a command line says about transfers to the windows that show them, which may not exist yet.
class NarvBoxFileTransferRouter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kNoStatus = -1;

    static NarvBoxFileTransferRouter* instance();

    int transferStatus() const { return m_transferStatus; }
    void setTransferStatus(int status);

    /// From where the transfer page was opened.
    QString sourceFrom() const { return m_sourceFrom; }
    void setSourceFrom(const QString& source);

    /// Base64 text, as the command line gave it.
    QString settingsParam() const { return m_settingsParam; }
    void setSettingsParam(const QString& param) { m_settingsParam = param; }

    void showTransferError() { emit sigShowTransferError(); }

signals:
    void sigShowTransferError();
    /// While this is emitted, transferStatus() is still the status before. Not emitted for kNoStatus.
    void sigChangeTransferStatus(int status);
    /// Not emitted for an empty source.
    void sigSourceFrom(const QString& source);

private:
    NarvBoxFileTransferRouter() = default;

    int m_transferStatus = kNoStatus;
    QString m_sourceFrom;
    QString m_settingsParam;
};
