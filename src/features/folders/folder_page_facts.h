#pragma once

#include <QMap>
#include <QString>

class KxWebViewJSApiHandler;
class KxWebViewJSContext;

/// The small answers that the folder pages share: today's date, the account's user types, a text that fits a width,
/// and the account's membership as an event.
namespace folderpage {

/// Today, as the folder pages and the expiry cache write a date: "yyyyMMdd".
QString today();

/// \a text shortened in its middle to \a width pixels of the page, in the application's font at \a textSize.
QString elidedText(const QString& text, int width, int textSize);

// Page slots that more than one folder page has.
void answerElidedText(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context);
void answerCurrentTime(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context);
void answerUserTypeList(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context);
void answerIsCompanyAccount(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context);

/// The text of the event "onVipInfoChange"; empty while nobody is signed in, when nothing is to be told.
QString vipInfoEventText(const QMap<QString, QString>& info);

} // namespace folderpage
