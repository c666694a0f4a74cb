#pragma once

#include <QHash>
#include <QIcon>

#include <array>
#include <functional>
#include <memory>

class KSkinDrawing;

/// The named icons of a skin's resource packs. A name is only ever looked up in the index, never used as a path.
class IKResourceLoader
{
public:
    /// The mode of each place in a list of names.
    static constexpr std::array variantModes = {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled};

    IKResourceLoader() = default;
    ~IKResourceLoader();
    Q_DISABLE_COPY_MOVE(IKResourceLoader)

    /// Makes these Qt binary resources available under ":/" and "res:/", in place of the former ones, and indexes
    /// their icons. Of two packs that hold the same file, the first wins.
    void setPacks(const QStringList& files);

    QStringList iconNames() const;
    bool hasIcon(const QString& name) const;
    /// \a names is one name, or up to four separated by ";" for variantModes. Null when the skin has none of them.
    QIcon loadIcon(const QString& names);

    /// Is told of every name that is asked for and absent, in any skin. By default that is logged.
    static void setMissingIconHandler(std::function<void(const QString& name)> handler);

private:
    struct Entry
    {
        QString path;
        std::shared_ptr<KSkinDrawing> drawing;
    };

    std::shared_ptr<KSkinDrawing> drawing(const QString& name);

    QStringList m_packs;
    QHash<QString, Entry> m_index;
};
