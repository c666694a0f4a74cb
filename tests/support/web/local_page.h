#pragma once

#include "support/web/page_driver.h"

#include <QPointer>
#include <QWidget>

class KxWebViewContainer;
class QWebEngineView;

namespace test {

/// Drives the page of a container in this process.
class LocalPage : public PageDriver
{
public:
    /// The page in or below \a widget, a visible one first. It need not exist yet.
    explicit LocalPage(QWidget* widget);

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) override;

    /// Kills the page's render process and waits until the container has heard of it.
    [[nodiscard]] bool crash();
    /// Waits until the page has painted what it holds now, as a picture of it needs.
    [[nodiscard]] bool waitForPaint();
    /// The widget that takes the page's mouse and key events, for QTest's functions.
    QWidget* inputWidget() const;

protected:
    Outcome run(const QString& script) override;

private:
    QWebEngineView* view() const;

    QPointer<QWidget> m_widget;
};

/// A bare window with a container, for a page or a JavaScript object that is tested without its host.
class PageWindow : public QWidget, public LocalPage
{
public:
    explicit PageWindow(const QSize& size = {900, 600});

    KxWebViewContainer* container() const { return m_container; }
    /// Shows the window, loads a path or URL and waits for the end of the load; true when it was good.
    [[nodiscard]] bool open(const QString& address);

private:
    KxWebViewContainer* m_container;
};

/// The path of a shipped page, such as "mine/index.html".
QString shippedPage(const QString& path);

} // namespace test
