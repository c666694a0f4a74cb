// What the personal panel's remote material leads to, and what it reports back: its link records, how a link is run,
// the show and click reports, and the readers of its pictures.
#pragma once

#include <QIcon>
#include <QJsonObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

/// What a click on one element of the personal panel's material does.
struct KPersonalMaterialLink
{
    enum Mode { Nothing = 0, PayPanel = 1, WebLink = 2 };

    int mode = Nothing;
    QString link;
    QString csource;
    QString payconfig;
    QString position;
    QString component;
    /// The key of the material that the link came from.
    QString mkKey;
    QString skuKey;

    bool operator==(const KPersonalMaterialLink&) const = default;
};

namespace userpanel {

/// The remote configuration's channel of the personal panel.
inline constexpr char kPersonalChannel[] = "YFWSFK1002";

enum class MirrowAction { Show = 0, Click = 1 };

/// The link that \a object describes, whose kind stands in its member \a modeKey: "paypanel" or "link".
KPersonalMaterialLink parseMaterialLink(const QString& modeKey, const QJsonObject& object, const QString& mkKey);
/// Opens the link's page, or has the cloud service offer its purchase.
void runMaterialLink(const KPersonalMaterialLink& link);
/// Opens \a url in the shell's browser page. True when the launcher started.
bool openMaterialUrl(const QString& url);
/// Tells the remote configuration that material was shown or clicked at \a element.
void reportMirrowAction(int kind, const QString& mkKey, const QString& element);
/// The one value of the object \a parent[key][subKey]; empty, with a line in the log, when it has none or several.
QString subMaterialValue(const QJsonObject& parent, const QString& key, const QString& subKey);
/// The icon of three pictures: selected, active and normal. A null icon for any other count.
QIcon stateIconFromFiles(const QStringList& files);
/// The picture of \a file at its own size, scaled for the screen.
QPixmap scaledPixmapFromFile(const QString& file);
void logPersonalPanel(const QString& text);

} // namespace userpanel
