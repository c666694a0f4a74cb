/*
 * Keeps the current skin and switches it between named looks. Loading lays a look over the base
 * skin: its pack is listed ahead of the base pack and its description is read after the base
 * description, so in both cases the look's own values win. The base skin and the search folders
 * are read during loading, so they have to be set before the switch. The change signal comes last,
 * when resources, theme and style are in place.
 */
#include "platform/ui/skin/skin.h"

#include "platform/os/paths.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/logger.h"
#include "platform/ui/lite_style.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPointer>

namespace {

// Turns null by itself when the skin is destroyed, so current() does not return a dangling
// pointer.
QPointer<KLiteSkin> currentSkin;

QIcon tinted(const QIcon& icon, const QColor& color)
{
    QIcon result;
    for (const QIcon::Mode mode : IKResourceLoader::variantModes) {
        // A skin icon reports sizes only for modes with a drawing of their own, so the other modes
        // add nothing here.
        for (const QSize& size : icon.availableSizes(mode)) {
            QPixmap picture = icon.pixmap(size, mode);
            QPainter painter(&picture);
            // Keeps the alpha of the picture and replaces its colour, so soft edges survive the
            // tint.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(picture.rect(), color);
            painter.end();
            result.addPixmap(picture, mode);
        }
    }
    return result;
}

} // namespace

KLiteSkinInfo addOnBaseSkin()
{
    const QString name = QString::fromLatin1(addOnBaseSkinName);
    const QString folder = os::paths::moduleDir() + "/res/" + name;
    return {
        .name = name,
        .folder = folder,
        .descriptionFile = folder + "/narvbox.kuip",
        .styleName = "KLiteStyle",
        .family = "quelmor",
        .resourcePack = "narvbox_res.rcc",
    };
}

void dressInAddOnSkin()
{
    // Built on the first call and owned by the application object, which must therefore exist by
    // then. Later calls reuse it and find the look already loaded.
    static KLiteSkin* const skin = [] {
        auto* made = new KLiteSkin(QCoreApplication::instance());
        made->setDefaultBaseSkinInfo(addOnBaseSkin());
        return made;
    }();
    skin->switchSkin(QString::fromLatin1(addOnBaseSkinName));
}

KLiteSkin* KLiteSkin::current()
{
    return currentSkin;
}

void KLiteSkin::addSearchPath(const QString& folder)
{
    m_searchPaths.append(folder);
}

void KLiteSkin::setDefaultBaseSkinInfo(const KLiteSkinInfo& info)
{
    m_base = info;
}

void KLiteSkin::setOfficeInfo(const KLitOfficeInfo& info)
{
    m_office = info;
}

void KLiteSkin::switchSkin(const QString& name, bool reload)
{
    // A look that is loaded in a skin that is not current skips the reading, but still becomes
    // current and is announced.
    if (reload || name != m_loadedName)
        load(name);
    else if (currentSkin == this)
        return;

    currentSkin = this;
    const bool setsStyle =
        m_base.styleName == KLiteStyle::staticMetaObject.className() && !property(keepStyleProperty).toBool();
    // A KLiteStyle that is already in place is kept, so repeated switches do not install another.
    if (setsStyle && !qobject_cast<KLiteStyle*>(QApplication::style()))
        KLiteStyle::install();
    emit inner_skinChanged();
}

void KLiteSkin::load(const QString& name)
{
    // Set before reading, so a look whose files fail is not tried again under the same name unless
    // reload is given.
    m_loadedName = name;
    // Empty both for the base skin and for a name that is not found; either way the base skin
    // alone is shown.
    const QString folder = name == m_base.name ? QString() : findFolder(name);

    QStringList packs = {QDir(m_base.folder).filePath(m_base.resourcePack)};
    if (!folder.isEmpty())
        packs.prepend(QDir(folder).filePath(m_base.resourcePack));
    m_resources.setPacks(packs);

    // Loading a description merges into what is there, so values of the former look would
    // otherwise remain.
    m_theme.clear();
    if (!m_theme.load(m_base.descriptionFile))
        KxLoggerLite::writeInfo("skin", "KLiteSkin::load cannot read " + m_base.descriptionFile);
    if (!folder.isEmpty())
        m_theme.load(QDir(folder).filePath(QFileInfo(m_base.descriptionFile).fileName()));
}

QString KLiteSkin::findFolder(const QString& name) const
{
    // The name may come from another process: only a listed folder counts, so it cannot lead anywhere else.
    for (const QString& path : m_searchPaths + QStringList(m_office.skinSearchFolder)) {
        // An empty path would make QDir list the working directory. The first folder that has the
        // name wins, and the office's folder is tried last.
        if (!path.isEmpty() && QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot).contains(name))
            return QDir(path).filePath(name);
    }
    return {};
}

void KSkin::setupXml(const QString& name)
{
    load(name);
}

QString KSkin::getLastSkinUsingUserId() const
{
    return qzr::kcc::flushRead("narvoffice/common/kskin/lastUserId", QString()).toString();
}

QIcon KSkin::generatedThemeIcon(const QObject* owner, const QIcon& icon)
{
    // The invalid default colour marks a class without the property, and the climb goes on to its
    // parent. A null owner leaves the icon as it is.
    for (const QObject* area = owner; area; area = area->parent()) {
        if (const QColor color = getTheme()->getColor(area->metaObject()->className(), "icon", {}); color.isValid())
            return tinted(icon, color);
    }
    return icon;
}
