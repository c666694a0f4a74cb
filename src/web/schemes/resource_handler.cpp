/*
 * Answers a page's request for icons with addresses in a scheme that the constructor adds to the
 * page's container. Both slots share one routine, in which a flag picks the loader that tests
 * whether a name exists and the last part of the address.
 */
#include "web/schemes/resource_handler.h"

#include "platform/web/container.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/file_type_icons.h"
#include "web/calls/page_call.h"
#include "web/schemes/image_schemes.h"

NarvboxWebResourceHandler::NarvboxWebResourceHandler(QObject* parent, KxWebViewContainer* container,
                                                     KxWebViewAsynJSObject* jsObject)
    : KxWebViewJSApiHandler(parent, jsObject)
{
    if (container)
        container->addCustomScheme(
            {NarvboxWebImageSchemeHandler::schemeName, NarvboxWebImageSchemeHandler::instance()});
}

void NarvboxWebResourceHandler::getIcon(KxWebViewJSContext& context)
{
    answerIcons(context, false);
}

void NarvboxWebResourceHandler::getFileIcon(KxWebViewJSContext& context)
{
    answerIcons(context, true);
}

void NarvboxWebResourceHandler::answerIcons(KxWebViewJSContext& context, bool fileIcons)
{
    const PageCall call(this, context);
    const auto load = fileIcons ? &KFileTypeIconEngine::iconForSuffix : &PyraLiteUi::KDrawHelper::loadIcon;
    // Goes into the address so that the scheme handler later loads the name the way it was tested
    // here: with "true" the name "docx" is a suffix, with "false" an icon name.
    const QString kind = fileIcons ? "true" : "false";
    const QJsonObject data = narvbox::web::iconAddresses(
        call.arguments().value("icons").toList(), load,
        [&](const QString& name, const QString& width, const QString& height) {
            return KSkinImageSchemeHandler::address(NarvboxWebImageSchemeHandler::schemeName,
                                                    {"icon", width, height, name, kind});
        });
    call.answer({{"data", data}});
}
