#pragma once

#include "web/hosts/web_view_base.h"

class NarvboxFolderSelectorJsObj;

/// The folder selector's page, whose top strip moves the window.
class NarvboxFolderSelectorWebView : public NarvBoxWebViewBase
{
    Q_OBJECT

public:
    using NarvBoxWebViewBase::NarvBoxWebViewBase;

    QString pageUrlKey() const override { return {}; }
    QString pagePath(const QString& argument) const override;
    /// Null before the page's object exists.
    NarvboxFolderSelectorJsObj* jsObject() const;

    /// Tells the page which operation it serves now.
    void onOperationChanged();

protected:
    NarvBoxWebViewJsObjBase* createJsObject(KxWebViewContainer* container) override;
    void containerReady() override;
};
