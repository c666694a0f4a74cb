#pragma once

#include "platform/web/common_web_widget.h"

namespace narvbox {

/// A frameless window for a page that the compact window's page asks for, at any address: it shows the page once it
/// has loaded, or the error view, stands in the middle of the screen that holds the pointer, is moved by its top strip,
/// and empties the page before it closes and deletes itself.
class KSyncassistantWebDlg : public zoreroz::KxCommonWebDialog
{
    Q_OBJECT

public:
    /// The size is in pixels of the screen.
    KSyncassistantWebDlg(QWidget* parent, int width, int height, bool modal, bool closeButton);

protected:
    zoreroz::KxCommonJsApi* createJsApi() override;
    void onLoadedFinished(bool ok) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace narvbox
