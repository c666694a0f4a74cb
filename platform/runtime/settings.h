#pragma once

#include "platform/runtime/registry.h"

#include <QSettings>

namespace qzr {

/// A QSettings positioned at a RegistryKey. Make one, use it and let it go: it shows other processes' writes as of its
/// construction (or sync()), and writes its changes when it is destroyed or the event loop turns.
class RegistrySettings : public QSettings
{
public:
    explicit RegistrySettings(const RegistryKey& key);
    ~RegistrySettings() override;

    /// Sets \a key unless it holds \a value already: QSettings writes its whole file again for any value that is set,
    /// and so wakes every process that watches the file, also for one that it held.
    void change(const QString& key, const QVariant& value);

protected:
    bool event(QEvent* event) override;

private:
    const RegistryKey m_key;
};

/// The cloud options, shared with the cloud service.
class KVIREDerizSettings : public RegistrySettings
{
public:
    KVIREDerizSettings();
};

/// The options of the suite's plug-ins, one group each.
class KPluginsSettings : public RegistrySettings
{
public:
    KPluginsSettings();
};

/// Values of the whole product.
class KCommonSettings : public RegistrySettings
{
public:
    KCommonSettings();
};

/// The same for the stand-alone PDF product.
class KPDFCommonSettings : public RegistrySettings
{
public:
    KPDFCommonSettings();
};

} // namespace qzr
