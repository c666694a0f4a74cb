#pragma once

#include "uikit/dialogs/dialog_base.h"

#include <QPointer>

#include <memory>

class NarvboxCacheLocatorWebView;
class NarvboxCacheLocatorJsObj;

namespace os {
class NamedLock;
}

/// The guide that lets the person decide where the cloud drive keeps its cache: switch the cache's place, sync a
/// local folder, open the cloud drive, or later. It is made hidden and shows itself once its page is ready; a page
/// that does not load takes the dialog with it. While it is visible, other programs of the suite can tell by a named
/// lock that the guide is showing. It deletes itself when closed.
class NarvboxCacheLocatorDialog : public KNarvBoxDialogBase
{
    Q_OBJECT

public:
    /// What other programs test to know that the guide is showing.
    static inline const QString kGuideLockName = QStringLiteral("__#_NARVBOX_DRIVE_GUIDE_STATUS_KEY_#__");

    explicit NarvboxCacheLocatorDialog(QWidget* parent = nullptr);
    ~NarvboxCacheLocatorDialog() override;

    /// Makes the dialog unless \a kept holds one.
    static void openOnce(QPointer<NarvboxCacheLocatorDialog>& kept);

    /// A state of the switch, as Base64 of a JSON object: the page hears of it, and "currentState" 1 keeps the dialog
    /// open. Anything else than such an object changes nothing.
    void setParams(const QString& params);
    bool isClosable() const { return m_closable; }
    /// Whether the dialog holds the guide's lock.
    bool holdsGuideLock() const;

    NarvboxCacheLocatorWebView* webView() const { return m_webView; }
    NarvboxCacheLocatorJsObj* jsObject() const;

public slots:
    void onCloseThisDialog();

protected:
    void initContent() override;
    QString geometrySettingsKey() const override { return QStringLiteral("Cache Locator"); }
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    /// Escape from a native part of the window.
    void reject() override;

private:
    void buildContent();
    void onKeyboardEvent(int action, int keyCode, int modifiers);
    void onWebViewLoadFinished(bool ok);
    void onSkinChanged();
    void onPageReady();
    void onActiveWindow();

    NarvboxCacheLocatorWebView* m_webView = nullptr;
    bool m_initialised = false;
    bool m_closable = true;
    std::unique_ptr<os::NamedLock> m_guideLock;
};
