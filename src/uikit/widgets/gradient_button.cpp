/*
 * Paints a button as a diagonal two-colour gradient with a centred caption, and opens a web page
 * as soon as it is pressed, without waiting for the release. A paint goes gradient, caption, focus
 * frame, so that the later layers lie on top.
 */
#include "uikit/widgets/gradient_button.h"

#include "core/helpers/module_paths.h"
#include "core/helpers/shell_pages.h"
#include "platform/ui/lite_style.h"
#include "uikit/widgets/focus_frame.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QUrl>

namespace {

constexpr int kTextPointSize = 9;

struct GradientStops
{
    const char* from;
    const char* to;
};

constexpr GradientStops kSunken = {"#F5CC87", "#B89663"};
constexpr GradientStops kHovered = {"#FADFBB", "#F5CC87"};
constexpr GradientStops kResting = {"#F7D5A1", "#F0BE69"};

} // namespace

NarvBoxGradientButton::NarvBoxGradientButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::pressed, this, &NarvBoxGradientButton::openPrivilegePage);
}

QString NarvBoxGradientButton::privilegePageUrl(const QString& source)
{
    // Only the host is taken from the configured URL. Text without a scheme parses as a path, so
    // it has no host and the result is empty.
    const QString host = QUrl(narvbox::NarvBoxHelper::domainUrl("vip")).host(QUrl::FullyEncoded);
    if (host.isEmpty())
        return {};
    // The source is percent-encoded so that it cannot break the query: a&b becomes a%26b. Filling
    // both places in one call keeps such a percent sign from being read as a placeholder.
    return QStringLiteral("https://%1/privilege_page?csource=%2&position=privilege")
        .arg(host, QString::fromLatin1(QUrl::toPercentEncoding(source)));
}

void NarvBoxGradientButton::openPrivilegePage()
{
    narvbox::NarvBoxHelper::openUrlInHostBrowser(privilegePageUrl(m_source));
}

void NarvBoxGradientButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    option.initFrom(this);
    // initFrom fills in only what any widget has, so the pressed state has to be added.
    if (isDown())
        option.state |= QStyle::State_Sunken;

    QPainter painter(this);
    drawGradient(&painter, option.state & QStyle::State_Sunken, option.state & QStyle::State_MouseOver);
    if (!text().isEmpty()) {
        QFont font;
        font.setPointSize(kTextPointSize);
        painter.setFont(font);
        painter.setPen(QColor("#484242"));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
    narvbox::drawKeyboardFocusFrame(&painter, option, rect(), px(2));
}

void NarvBoxGradientButton::drawGradient(QPainter* painter, bool sunken, bool hovered) const
{
    const int radius = px(2);
    // A button held by the mouse is under the pointer too, so sunken is tested before hovered.
    const GradientStops& stops = sunken ? kSunken : hovered ? kHovered : kResting;
    QLinearGradient gradient(0, 0, width(), height());
    gradient.setColorAt(0, QColor(stops.from));
    gradient.setColorAt(1, QColor(stops.to));
    QPainterPath path;
    path.addRoundedRect(rect(), radius, radius, Qt::AbsoluteSize);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, radius > 0);
    painter->setPen(Qt::NoPen);
    painter->fillPath(path, gradient);
    painter->restore();
}
