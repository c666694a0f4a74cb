#include "uikit/menus/narvbox_menu.h"

#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/shadow_border.h"
#include "uikit/menus/action_widget.h"
#include "uikit/menus/rec_app.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

namespace {

const char recAppProperty[] = "__KRecAppStruct__";

} // namespace

NarvBoxMenu::NarvBoxMenu(QWidget* parent)
    : QMenu(parent)
    , m_shadowWidth(px(4))
    , m_shadowBorder(new KLiteShadowBorder(this, false, 10))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_shadowBorder->setRadius(m_shadowWidth);
    // The rows show the active action, which the arrow keys move as well as the mouse.
    connect(this, &QMenu::hovered, this, qOverload<>(&QWidget::update));
}

void NarvBoxMenu::init()
{
    initActions();
}

void NarvBoxMenu::initActions() { }

QAction* NarvBoxMenu::execAt(const QPoint& position, const QRect& triggerRect)
{
    m_triggerRect = triggerRect;
    setAttribute(Qt::WA_NoMouseReplay, false);
    return exec(position);
}

QAction* NarvBoxMenu::execMenu(const QPoint& position)
{
    return exec(position);
}

QAction* NarvBoxMenu::recAppAnchorAction()
{
    return nullptr;
}

void NarvBoxMenu::setSource(const QString& source)
{
    m_source = source;
}

int NarvBoxMenu::maxActionWidth()
{
    return 0;
}

void NarvBoxMenu::setShadowWidth(int width)
{
    m_shadowWidth = width < 0 ? px(4) : width;
    // The shadow, and the mask that cuts the corners off where there is no compositor, follow the body.
    m_shadowBorder->setRadius(m_shadowWidth);
}

void NarvBoxMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), m_shadowWidth, m_shadowWidth);
}

void NarvBoxMenu::mousePressEvent(QMouseEvent* event)
{
    // Qt would hand the press on to the control under it once the menu has closed, and the control would open the
    // menu again. Whether a desktop does so differs, so the press is kept from the control everywhere.
    if (!rect().contains(event->pos()) && m_triggerRect.contains(event->globalPos()))
        setAttribute(Qt::WA_NoMouseReplay);
    QMenu::mousePressEvent(event);
}

void NarvBoxMenu::hideEvent(QHideEvent* event)
{
    m_triggerRect = QRect();
    QMenu::hideEvent(event);
}

QWidgetAction* NarvBoxMenu::newSeparator()
{
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(new KSeparatorActionWidget(this));
    action->setSeparator(true);
    return action;
}

QWidgetAction* NarvBoxMenu::addSeparatorAction()
{
    QWidgetAction* action = newSeparator();
    addAction(action);
    return action;
}

QWidgetAction* NarvBoxMenu::newRecAppRow()
{
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(new KNarvBoxSpace::KActionWidget(this));
    // A menu cuts every connection from an action to itself when the action leaves it, as a reused row does.
    connect(action, &QAction::triggered, action, [this] { emit sigRecAppActionTriggered(); });
    if (KRecAppProvider* provider = KRecAppProvider::instance())
        connect(action, &QAction::triggered, provider, &KRecAppProvider::onRecAppAction);
    return action;
}

void NarvBoxMenu::removeRecAppActions()
{
    if (m_recAppSeparator)
        removeAction(m_recAppSeparator);
    for (const QPointer<QWidgetAction>& row : std::as_const(m_recAppActions)) {
        if (row)
            removeAction(row);
    }
    if (m_recAppEndSeparator)
        removeAction(m_recAppEndSeparator);
}

void NarvBoxMenu::insertRecAppActions(QAction* anchor, bool endSeparator, const RecAppFileInfo& file, QWidget* owner,
                                      int entry)
{
    // The rows of the file before stay in a reused menu, and would start an application for that file.
    KRecAppProvider* provider = KRecAppProvider::instance();
    if (!provider || !file.isComplete())
        return removeRecAppActions();
    const QList<RecAppStruct> apps = provider->getRecAppList(file, entry);
    provider->setParentWidget(owner);
    provider->setSourceName(m_source);
    if (apps.isEmpty())
        return removeRecAppActions();

    if (!m_recAppSeparator)
        m_recAppSeparator = newSeparator();
    insertAction(anchor, m_recAppSeparator);
    for (qsizetype i = apps.size(); i < m_recAppActions.size(); ++i) {
        if (m_recAppActions[i])
            removeAction(m_recAppActions[i]);
    }
    for (qsizetype i = 0; i < apps.size(); ++i) {
        if (i == m_recAppActions.size())
            m_recAppActions.append(newRecAppRow());
        else if (!m_recAppActions[i])
            m_recAppActions[i] = newRecAppRow();
        QWidgetAction* row = m_recAppActions[i];
        if (auto* widget = qobject_cast<KNarvBoxSpace::KActionWidget*>(row->defaultWidget()))
            widget->setText(apps[i].name);
        row->setProperty(recAppProperty, QVariant::fromValue(apps[i]));
        insertAction(anchor, row);
    }
    if (endSeparator && anchor && !anchor->isSeparator()) {
        if (!m_recAppEndSeparator)
            m_recAppEndSeparator = newSeparator();
        insertAction(anchor, m_recAppEndSeparator);
    } else if (m_recAppEndSeparator) {
        removeAction(m_recAppEndSeparator);
    }
}
