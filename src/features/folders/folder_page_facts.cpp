#include "features/folders/folder_page_facts.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "platform/ui/lite_style.h"
#include "web/calls/page_call.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QJsonArray>

namespace folderpage {
namespace {

// The flags with which the pages' texts have always been measured.
constexpr int kElideFlags = 0x61;

} // namespace

QString today()
{
    return QDate::currentDate().toString("yyyyMMdd");
}

QString elidedText(const QString& text, int width, int textSize)
{
    QFont font(QApplication::font().family());
    font.setPixelSize(std::max(1, int(KLiteStyle::dpiScaled(double(textSize)))));
    return QFontMetricsF(font).elidedText(text, Qt::ElideMiddle, width, kElideFlags);
}

void answerElidedText(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(owner, context)) {
        const QString text = elidedText(call->text("text"), call->number("width"), call->number("textSize"));
        call->answer({{"elidedText", text}});
    }
}

void answerCurrentTime(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context)
{
    PageCall(owner, context).answer({{"date", today()}});
}

void answerUserTypeList(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context)
{
    PageCall(owner, context).answer({{"userTypeList", QJsonArray::fromStringList(NarvBoxCloudSvr::userTypeList())}});
}

void answerIsCompanyAccount(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context)
{
    const bool company = narvbox::cloudSvr() && PyraLiteUi::KDrelUtil::instance()->isCompanyAccount();
    PageCall(owner, context).answer({{"isCompanyAccount", company}});
}

QString vipInfoEventText(const QMap<QString, QString>& info)
{
    if (!narvbox::isSignedIn())
        return {};
    QJsonObject vipInfo;
    for (auto it = info.begin(); it != info.end(); ++it)
        vipInfo.insert(it.key(), *it);
    return answers::text(answers::okResult({{"vipinfo", vipInfo}}));
}

} // namespace folderpage
