#include "web/js/skin_handler.h"

#include "core/core_base.h"
#include "platform/runtime/json_helper.h"
#include "platform/ui/skin/skin.h"
#include "platform/web/container.h"
#include "uikit/draw/draw_helper.h"
#include "web/calls/page_call.h"
#include "web/js/skin_values.h"
#include "web/schemes/image_schemes.h"

#include <QJsonArray>

NarvBoxWebViewSkinHandler::NarvBoxWebViewSkinHandler(QObject* parent, KxWebViewContainer* container,
                                                     KxWebViewAsynJSObject* jsObject)
    : KxWebViewJSApiHandler(parent, jsObject)
{
    if (container) {
        container->addCustomScheme(
            {NarvBoxWebViewImageSchemeHandler::schemeName, NarvBoxWebViewImageSchemeHandler::instance()});
    }
    if (const NarvBoxCoreBase* core = NarvBoxCoreBase::instance(); core && core->skin())
        connect(core->skin(), &KLiteSkin::inner_skinChanged, this, &NarvBoxWebViewSkinHandler::onSkinChanged);
}

void NarvBoxWebViewSkinHandler::getCurSkin(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const QString className = call.text("component");
    if (className.isEmpty())
        return call.answer(answers::errorResult("className is empty"));
    if (!PyraLiteUi::KDrawHelper::hasThemeClass(className))
        return call.answer(answers::errorResult("className not found"));

    QJsonObject tags;
    const QVariantMap asked = call.arguments().value("tags").toMap();
    for (auto kind = asked.begin(); kind != asked.end(); ++kind) {
        QJsonArray values;
        for (const QString& property : kind->toStringList())
            values.append(QJsonObject{{property, narvbox::web::skinValue(kind.key(), className, property)}});
        tags.insert(kind.key(), values);
    }
    call.answer({{"data", QJsonObject{{"component", className}, {"tags", tags}}}});
}

void NarvBoxWebViewSkinHandler::getSkinIcon(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const QJsonObject data = narvbox::web::iconAddresses(
        call.arguments().value("icons").toList(), &PyraLiteUi::KDrawHelper::loadIcon,
        [](const QString& name, const QString& width, const QString& height) {
            return KSkinImageSchemeHandler::address(NarvBoxWebViewImageSchemeHandler::schemeName,
                                                    {"icon", width, height, name});
        });
    call.answer({{"data", data}});
}

void NarvBoxWebViewSkinHandler::onSkinChanged()
{
    raiseEvent(skinChangeEvent, answers::okResult());
}
