#pragma once

#include "platform/web/js_object.h"

#include <QFileDialog>

namespace zoreroz {

/// What the platform itself offers to the shipped pages, as the object "platform".
class PlatformCalls : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    explicit PlatformCalls(KxWebViewContainer* container);

public slots:
    void user(KxWebViewJSContext& context);

    void pickFiles(KxWebViewJSContext& context);
    void pickFolder(KxWebViewJSContext& context);

    void closeWindow(KxWebViewJSContext& context);
    void minimizeWindow(KxWebViewJSContext& context);
    void maximizeWindow(KxWebViewJSContext& context);
    void dragWindow(KxWebViewJSContext& context);
    /// While the page shows a modal dialog, the window's native parts around the page are dimmed as the page is, and
    /// take no clicks.
    void dimWindow(KxWebViewJSContext& context);
    /// Puts the text on the desktop's clipboard, whether or not the page has the focus, which the browser's own
    /// clipboard wants.
    void copyText(KxWebViewJSContext& context);

    void listFolder(KxWebViewJSContext& context);
    void listVersions(KxWebViewJSContext& context);

private:
    QWidget* window() const;
    void undim();
    void pick(KxWebViewJSContext& context, QFileDialog::FileMode mode);
    void query(KxWebViewJSContext& context, const char* method, const QStringList& keys);
};

/// What any page, also one of another site, may ask of its window, as the object "keys": nothing but the keys that
/// it had no use for.
class PageKeys : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    explicit PageKeys(KxWebViewContainer* container);

public slots:
    /// The page had no use for a press of Escape: the window takes it, as it would without the page, and a dialog
    /// closes. The engine hands no key that a page leaves back to the widgets around it.
    void passEscape(KxWebViewJSContext& context);
};

} // namespace zoreroz
