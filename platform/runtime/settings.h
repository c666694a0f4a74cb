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
