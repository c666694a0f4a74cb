#pragma once

#include "platform/web/page_host.h"

#include <QVariantMap>
#include <QWidget>

class QToolButton;

namespace zoreroz {

class KxCommonJsApi;

/// A widget that is one page with its JavaScript object. It shows a waiting widget until showWebWidget(), keeps the
/// login cookie current, shows the error view for a failed load, and refreshes a crashed page four times; after that
/// its host emits PageHost::gaveUp().
class KxCommonWebWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KxCommonWebWidget(QWidget* parent = nullptr);

    /// Loads a URL or a plain path. The first call builds the page, through the hooks.
    void init(const QString& address, const QString& pageName);

    // Null before init().
    PageHost* pageHost() const { return m_host; }
    KxWebViewContainer* container() const;
    KxCommonJsApi* jsApi() const { return m_jsApi; }

    /// Says from where the page was opened.
    QString pageFlag() const { return m_pageFlag; }
    void setPageFlag(const QString& flag) { m_pageFlag = flag; }

public slots:
    void showWebWidget();

protected:
    void keyPressEvent(QKeyEvent* event) override;

    /// Makes the page's object, on container().
    virtual KxCommonJsApi* createJsApi() = 0;
    /// Runs once the container and the object exist, ahead of the first load.
    virtual void initWebView() { }
    virtual QWidget* createWaitingWidget();
    virtual void onLoadedFinished(bool /*ok*/) { }
    /// A window's waiting view: its name and, unless the window has a close button of its own, one to close it.
    QWidget* createWindowWaitingWidget(bool withCloseButton);

private:
    PageHost* m_host = nullptr;
    KxCommonJsApi* m_jsApi = nullptr;
    QString m_pageFlag;
};

/// A common web widget as a frameless window with a shadow, which is moved by its top strip.
class KxCommonWebDragableWidget : public KxCommonWebWidget
{
    Q_OBJECT

public:
    /// \a frameWidth is the shadow's, in 96-dpi pixels.
    KxCommonWebDragableWidget(QWidget* parent, bool resizable, bool modal, int frameWidth);

protected:
    void initWebView() override;
    void mousePressEvent(QMouseEvent* event) override;
};

/// A free-standing window for a remote page. Such a page cannot close it, so it has a close button of its own and
/// closes on Escape. It deletes itself then.
class KxCommonWebDialog : public KxCommonWebDragableWidget
{
    Q_OBJECT

public:
    KxCommonWebDialog(QWidget* parent, int width, int height, bool modal, bool resizable, int frameWidth);

    /// \a parameters are added to the address's query.
    void init(const QString& address, const QVariantMap& parameters, const QString& pageName);
    /// Shows the window in front; the first time in the middle of the screen.
    void showWindow();

protected:
    void initWebView() override;
    QWidget* createWaitingWidget() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QToolButton* const m_closeButton;
};

} // namespace zoreroz
