#pragma once

#include "uikit/dialogs/dialog_base.h"

#include <QPointer>

class NarvboxCacheMigrateWebView;
class NarvboxCacheMigrateJsObj;

/// Asks the person about a move of the cache that the service has waiting, shows the move's course once they start
/// it, and says when the files are in their new place. The core keeps one; closing it hides it. Closing sends the
/// service nothing but what the person decided: Escape only means "later".
class NarvboxCacheMigrateDialog : public KNarvBoxDialogBase
{
    Q_OBJECT

public:
    explicit NarvboxCacheMigrateDialog(QWidget* parent = nullptr);
    ~NarvboxCacheMigrateDialog() override;

    /// Makes the dialog unless \a kept holds one; brings a visible one to the front, and shows a hidden one with
    /// \a params.
    static void showFor(QPointer<NarvboxCacheMigrateDialog>& kept, const QString& params);

    /// The Base64 of a JSON object with "migrateFinished", "source" and "reason", each applied when present. The
    /// first call only keeps them: the page shows the dialog once it is ready.
    void showWithParams(const QString& params);

    NarvboxCacheMigrateWebView* webView() const { return m_webView; }
    NarvboxCacheMigrateJsObj* jsObject() const;

public slots:
    void onCloseThisDialog();

protected:
    void initContent() override;
    QString geometrySettingsKey() const override { return QStringLiteral("CacheMigrate"); }

private:
    void buildContent();
    void slot_loginStatusChanged(bool loggedIn);
    void slot_notifyActionsMap(const QMap<QString, QString>& actions);
    void onKeyboardEvent(int action, int keyCode, int modifiers);
    void onSkinChanged();
    void onPageReady();
    void reportShown(bool completion, const QString& source, const QString& hit);

    NarvboxCacheMigrateWebView* m_webView = nullptr;
    bool m_initialised = false;
    bool m_firstShowSuppressed = true;
    bool m_completionShowReported = false;
};
