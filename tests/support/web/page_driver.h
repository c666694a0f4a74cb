#pragma once

#include <QJsonArray>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace test {

/// Uses a page as a person would. Every verb waits for its element and is false, with a warning that says what the page
/// shows, when that does not come: `QVERIFY(page.click("text=Pause"))`.
///
/// A locator matches visible elements only. It is one of
///   - a CSS selector: ".row"
///   - a text, label, title or placeholder, whole or else in part: "text=Pause"
///   - both: ".row text=report.txt"
///   - a chain, each step within the one before: ".row text=report.txt >> text=Pause"
class PageDriver
{
public:
    virtual ~PageDriver() = default;

    [[nodiscard]] bool waitFor(const QString& locator);
    [[nodiscard]] bool waitForGone(const QString& locator);
    /// Waits until the JavaScript expression is truthy.
    [[nodiscard]] bool waitUntil(const QString& expression);

    /// Also waits until the element is enabled and uncovered. A click after which its page goes away before it has
    /// answered, as a dialog's last button closes the dialog, counts as made: what it should have done is for the test
    /// to check.
    [[nodiscard]] bool click(const QString& locator, Qt::KeyboardModifiers modifiers = {});
    [[nodiscard]] bool doubleClick(const QString& locator);
    [[nodiscard]] bool rightClick(const QString& locator);
    /// Replaces the text of a field.
    [[nodiscard]] bool type(const QString& locator, const QString& text);
    /// A real key press, to the element that has the focus.
    virtual void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) = 0;

    /// The text of the first match, or a field's value.
    QString text(const QString& locator = "body");
    // These two do not wait: use them in QTRY_COMPARE.
    QStringList texts(const QString& locator);
    int count(const QString& locator) { return texts(locator).size(); }

    /// The value of a JavaScript expression, or of the promise that it gives. What is thrown or rejected comes back as
    /// the text "threw: <message>". Invalid while there is no page.
    QVariant evaluate(const QString& expression);

protected:
    /// What became of a script.
    struct Outcome
    {
        /// Nothing while there is no page, or when it gave no answer.
        std::optional<QString> text;
        /// The page was there when the script went in, and it was closed before it answered.
        bool pageWentAway = false;
    };

    /// Runs a script whose value is a text.
    virtual Outcome run(const QString& script) = 0;

private:
    struct Evaluation
    {
        QVariant value;
        bool pageWentAway = false;
    };

    Evaluation evaluateScript(const QString& expression);
    Evaluation drive(const QString& function, const QJsonArray& arguments);
    bool retry(const QString& what, const std::function<bool()>& attempt);
    bool clickWith(const QString& locator, const QJsonObject& options);

    int m_lastEvaluation = 0;
};

} // namespace test
