#pragma once

#include <QWidget>

#include <optional>

class KxWebErrorView;
class QStackedLayout;
class QWebEnginePage;
class QWebEngineView;

/// The widget of a container. It is cheap and empty until the container's first load puts the browser into it.
class KxWebView : public QWidget
{
    Q_OBJECT

public:
    /// The first value of keyBoardEvent().
    enum KeyAction { KeyDown = 0, KeyUp = 2 };
    static constexpr int kEscapeKeyCode = 27;

    explicit KxWebView(QWidget* parent);

    /// Lets the window follow the mouse, if its left button is down in the page.
    void moveWindowWithMouse();

    /// Gives the page the place that it is to show in while something else covers that place, such as a loading view,
    /// so that it lays itself out at the size that it shows at, and its reveal has only to draw it.
    void placeOutOfSight(const QRect& geometry);

signals:
    /// Only ever for the main frame.
    void loadError(bool isMainFrame, qint64 frameId, const QString& url, const QString& message, int code);
    /// \a keyCode is the one that the page sees, or 0; \a modifiers are Qt's.
    void keyBoardEvent(int action, int keyCode, int modifiers);
    void renderProcAbnormalTerminate(int exitCode);
    void mainResourceVerificationFailed(const QString& url);
    /// From the error view.
    void retryRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class KxWebViewContainer;

    void attach(QWebEnginePage* page);
    /// Lets go of the engine's view, ahead of its page.
    void detach();
    void showPage();
    void showError(const QString& text);
    void trackDrag(const QMouseEvent& event);
    void keepKeyboardFocusShown(Qt::FocusReason reason);
    void nameWindowAfterPage(const QString& title);
    /// Hands the widgets out of sight the sizes that their layouts give them, as their show would.
    void layOutOutOfSight();

    QStackedLayout* m_stack;
    QWebEngineView* m_engineView = nullptr;
    KxWebErrorView* m_errorView = nullptr;
    QRegion m_dragArea;
    bool m_dragEnabled = true;
    /// Where the left button went down, while it is down.
    std::optional<QPoint> m_pressPoint;
    bool m_pressMovesWindow = false;
    /// Placed by placeOutOfSight(), which its owner then keeps doing while it lies out of sight.
    bool m_placedOutOfSight = false;
    /// The last title that the page gave its window.
    QString m_pageTitle;
};
