/*
 * Turns the verbs of a test into scripts for the page and repeats them until they succeed or the
 * wait runs out. A verb passes through retry() to drive(), which builds a call of the driver in
 * the page, and on to evaluateScript(), which wraps it and hands it to the virtual run(). Answers
 * come back as JSON text, so plain values and promises take the same path.
 */
#include "support/web/page_driver.h"

#include "support/base/files.h"
#include "support/base/runner.h"

static QString driverScript()
{
    // This macro cannot be used inside a namespace, which is why the function stands outside test.
    // It has to run before the first read, since a resource in a static library may not register
    // itself.
    Q_INIT_RESOURCE(driver);
    static const QString script = QString::fromUtf8(test::readFile(":/test/driver.js"));
    return script;
}

namespace test {
namespace {

// Gives "[value]", or "pending" for a promise, whose "[value]" appears later under window[key].
const char kEvaluation[] = R"js((() => {
  const key = '%1', pack = (value) => JSON.stringify([value]), threw = (error) => pack(`threw: ${error?.message}`);
  try {
    const value = (%2
    );
    if (!(value instanceof Promise)) return pack(value);
    window[key] = 'pending';
    value.then(pack, threw).then((text) => (window[key] = text));
    return 'pending';
  } catch (error) {
    return threw(error);
  }
})())js";

} // namespace

bool PageDriver::waitFor(const QString& locator)
{
    return retry("find " + locator, [&] { return count(locator) > 0; });
}

bool PageDriver::waitForGone(const QString& locator)
{
    // Compared with an empty list and not through count(), which is also 0 when the page is absent
    // or gives no answer.
    return retry("lose " + locator, [&] { return drive("texts", {locator}).value == QVariant(QVariantList()); });
}

bool PageDriver::waitUntil(const QString& expression)
{
    // An expression that throws gives a "threw: ..." text, which is not "true", so it is tried
    // again.
    return retry("see " + expression, [&] { return evaluate("!!(" + expression + ')').toString() == "true"; });
}

bool PageDriver::click(const QString& locator, Qt::KeyboardModifiers modifiers)
{
    return clickWith(locator, {{"ctrlKey", modifiers.testFlag(Qt::ControlModifier)},
                               {"shiftKey", modifiers.testFlag(Qt::ShiftModifier)}});
}

bool PageDriver::doubleClick(const QString& locator)
{
    return clickWith(locator, {{"count", 2}});
}

bool PageDriver::rightClick(const QString& locator)
{
    return clickWith(locator, {{"button", 2}});
}

bool PageDriver::type(const QString& locator, const QString& text)
{
    return retry("type into " + locator, [&] { return drive("type", {locator, text}).value.toString() == "true"; });
}

QString PageDriver::text(const QString& locator)
{
    // The element can vanish between the wait and the read, and the text is then empty.
    return waitFor(locator) ? texts(locator).value(0) : QString();
}

QStringList PageDriver::texts(const QString& locator)
{
    const QVariant found = drive("texts", {locator}).value;
    // Without the type check a "threw: ..." text would convert to a list of one entry, and count()
    // would report a match.
    return found.type() == QVariant::List ? found.toStringList() : QStringList();
}

QVariant PageDriver::evaluate(const QString& expression)
{
    return evaluateScript(expression).value;
}

PageDriver::Evaluation PageDriver::evaluateScript(const QString& expression)
{
    // The object's address and the counter keep apart the promises of several drivers and of
    // successive evaluations in one page.
    const QString key = QStringLiteral("evaluation-%1-%2").arg(quintptr(this)).arg(++m_lastEvaluation);
    // This form of arg() fills both places in one pass, so a "%1" inside the expression stays
    // untouched.
    Outcome outcome = run(QString(kEvaluation).arg(key, expression));
    // A plain value ends this at once. For a promise each round reads window[key] until a text
    // such as "[5]" has replaced "pending". A lost page gives no text, which ends the wait as
    // well.
    const bool settled = test::waitFor([&] {
        if (outcome.text == "pending")
            outcome = run(QStringLiteral("window['%1']").arg(key));
        return outcome.text != "pending";
    });
    if (!settled)
        qWarning("The promise of %s did not settle", qPrintable(expression));
    if (!outcome.text || !settled)
        return {.pageWentAway = outcome.pageWentAway};
    // The array lets a bare value form a JSON document: 5 travels as "[5]" and is unpacked here.
    return {.value = QJsonDocument::fromJson(outcome.text->toUtf8()).array().at(0).toVariant()};
}

PageDriver::Evaluation PageDriver::drive(const QString& function, const QJsonArray& arguments)
{
    // The driver goes into each document once; later scripts only call it. A page that is driven for long would
    // otherwise compile the whole driver again at every step, and the benchmarks would weigh that too.
    const QString call = QStringLiteral("window.narvboxDriver.%1(...%2)")
                             .arg(function, QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)));
    // This first try assumes that the driver is in place. If it is not, nothing was called yet,
    // and the second script installs the driver and makes the call in one go.
    Evaluation evaluation = evaluateScript(QStringLiteral("window.narvboxDriver ? %1 : 'no driver'").arg(call));
    // Compared as texts: QVariant would find the answer true equal to any text that is not empty.
    if (evaluation.value.userType() == QMetaType::QString && evaluation.value.toString() == "no driver")
        evaluation =
            evaluateScript(QStringLiteral("(() => { %1 window.narvboxDriver = { click, type, texts }; return %2; })()")
                               .arg(driverScript(), call));
    return evaluation;
}

bool PageDriver::retry(const QString& what, const std::function<bool()>& attempt)
{
    if (test::waitFor(attempt))
        return true;
    // Asks the page once more, only to explain the failure. An invalid value means that nothing
    // answered.
    const QVariant shown = drive("texts", {"body"}).value;
    if (shown.isValid())
        qWarning("Could not %s. The page shows: %s", qPrintable(what),
                 qPrintable(shown.toStringList().join(' ').left(2000)));
    else
        qWarning("Could not %s: there is no page, or it does not answer", qPrintable(what));
    return false;
}

bool PageDriver::clickWith(const QString& locator, const QJsonObject& options)
{
    return retry("click " + locator, [&] {
        const Evaluation clicked = drive("click", {locator, options});
        // A page that went away ends the retry as a success, because another round would look for
        // an element that is gone with it.
        return clicked.pageWentAway || clicked.value.toString() == "true";
    });
}

} // namespace test
