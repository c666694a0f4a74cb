#include "core/helpers/share_link.h"

namespace narvbox::NarvBoxHelper {

bool parseShareLinkInfo(ShareLinkInfo& info, const QMap<QString, QString>& reply)
{
    info.code = reply.value("code").toInt();
    if (info.code != 0) {
        info.errormsg = reply.value("errormsg");
        return false;
    }
    info.checkCode = reply.value("checkCode");
    info.url = reply.value("url");
    info.sid = reply.value("sid");
    info.status = reply.value("status");
    info.expire_time = reply.value("expire_time");
    info.expire_period = reply.value("expire_period");
    info.permission = reply.value("permission");
    info.creatorId = reply.value("creatorId");
    info.creatorName = reply.value("creatorName");
    info.creatorAvatar = reply.value("creatorAvatar");
    info.link_ctime = reply.value("link_ctime");
    info.fileid = reply.value("fileid");
    info.groupid = reply.value("groupid");
    info.fname = reply.value("fname");
    return true;
}

} // namespace narvbox::NarvBoxHelper
