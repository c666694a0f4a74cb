#include "mainwindow/header/avatar_manager.h"

#include "cloudclient/drel_util.h"
#include "core/helpers/conversions.h"
#include "core/helpers/module_paths.h"
#include "platform/ui/lite_style.h"

#include <QFileInfo>
#include <QIcon>

using narvbox::NarvBoxHelper::stdStringToQString;

namespace {

constexpr int kAvatarSize = 40;

} // namespace

NarvBoxUserAvatarMgr::NarvBoxUserAvatarMgr(QObject* parent)
    : QObject(parent)
{
    connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::notifyUserThumbnail, this,
            &NarvBoxUserAvatarMgr::onNotifyUserThumbnail);
}

QPixmap NarvBoxUserAvatarMgr::defaultAvatar()
{
    static const QIcon picture(narvbox::NarvBoxHelper::svgIcon40Path("narvbox_default_avatar"));
    const QSize size = px(kAvatarSize, kAvatarSize);
    return picture.pixmap(size).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void NarvBoxUserAvatarMgr::onNotifyUserThumbnail(const NotifyUserThumbnailArg& arg)
{
    // A push names one person; any further items are not theirs.
    if (!arg.items.empty())
        update(arg.items.front());
}

void NarvBoxUserAvatarMgr::onGetUserThumbnail(bool ok, const QString&, const GetUserThumbnailResult& result)
{
    if (!ok)
        return;
    for (const UserThumbnailItem& item : result.items)
        update(item);
}

void NarvBoxUserAvatarMgr::update(const UserThumbnailItem& item)
{
    const QString tag = stdStringToQString(item.tag);
    const QString userId = stdStringToQString(item.userId);
    const QString path = stdStringToQString(item.localPath);

    QPixmap picture;
    if (m_tags.contains(userId) && m_tags.value(userId).compare(tag, Qt::CaseInsensitive) == 0) {
        picture = m_pictures.value(userId);
    } else if (const QFileInfo file(path); file.isDir() || file.isFile()) {
        // A folder or an unreadable file gives an empty picture, which is kept under the tag all the same.
        // Past the pixmap cache, which does not see a change within the same second.
        picture = QPixmap::fromImage(QImage(path));
        m_pictures.insert(userId, picture);
        m_tags.insert(userId, tag);
    }
    if (picture.isNull())
        picture = defaultAvatar();

    if (m_waiting.removeAll(userId) > 0)
        emit sigUserAvatarArrive(userId, picture);
}
