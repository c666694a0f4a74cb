#pragma once

#include "platform/web/common_web_widget.h"
#include "platform/web/no_base64_js_api.h"

#include <QPointer>

class KCompanySyncPrivilegeDlg;

/// The company page's object: the page says when it is ready to be seen, how big it wants its window and that it
/// wants it centred, or closed.
class KCompanySyncPrivilegeDlgJsApi : public zoreroz::KCommonNoBase64CallJsApi
{
    Q_OBJECT

public:
    KCompanySyncPrivilegeDlgJsApi(KxWebViewJsApiRunner* runner, KCompanySyncPrivilegeDlg* dialog);

public slots:
    void notifyWebPageInitialed(KxWebViewJSContext& context);
    /// "width" and "height" in 96-dpi pixels; a zero keeps that side.
    void adjustDialogSize(KxWebViewJSContext& context);
    void moveToScreenCenter(KxWebViewJSContext& context);
    void closeWindow(KxWebViewJSContext& context);

signals:
    void signalWebPageInitialed();
    void signalMoveToScreenCenter();
    void signalAdjustDialogSize(int width, int height);
    void signalCloseWindow();

private:
    QPointer<KCompanySyncPrivilegeDlg> m_dialog;
};

/// A window with a page of the company's site that explains why a company's sync folder needs a better privilege, or
/// that its space is full. It carries the sign-in to the company's sites, and the page sizes and centres it. Each
/// request replaces the window before.
class KCompanySyncPrivilegeDlg : public zoreroz::KxCommonWebWidget
{
    Q_OBJECT

public:
    enum class PageType { None = 0, UpgradePrivilege = 1, SpaceLimit = 2 };

    explicit KCompanySyncPrivilegeDlg(QWidget* parent = nullptr);

    /// Deletes the window that \a kept holds later, and puts a new one in its place, shown when it takes \a params.
    static void showFor(QPointer<KCompanySyncPrivilegeDlg>& kept, const QString& params);

    /// The Base64 of a JSON object with "type" and the object "params". False when there is nothing to show.
    bool initParams(const QString& params);
    /// Loads the page, sizes and centres the window, and shows it.
    void showDlg();

    int type() const { return m_type; }
    QString query() const { return m_query; }
    /// Empty without a site of the company for the type.
    QString buildUrl() const;

public slots:
    void moveToScreenCenter();
    void adjustDialogSize(int width, int height);

protected:
    zoreroz::KxCommonJsApi* createJsApi() override;
    void initWebView() override;
    void paintEvent(QPaintEvent* event) override;

private:
    /// In place of a page, for a type or a computer that has none.
    void showNoSite();

    int m_type = 0;
    QString m_query;
};
