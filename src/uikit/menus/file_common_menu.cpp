/*
 * Builds the rows of a file's context menu and turns a click on one into a signal that carries the
 * file's index. The rows are added through addRow, which binds each to a private slot, and the
 * slots all pass through tell, where an index that is no longer valid is stopped. The owner sets
 * the index before a row is clicked, and can reuse the menu for another file by setting a new one.
 */
#include "uikit/menus/file_common_menu.h"

#include "core/helpers/preferences.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/menus/action_widget.h"

#include <QWidgetAction>

void NarvBoxFileCommonMenu::setModelIndex(const QPersistentModelIndex& index)
{
    m_modelIndex = index;
}

QAction* NarvBoxFileCommonMenu::recAppAnchorAction()
{
    return m_deleteAction;
}

int NarvBoxFileCommonMenu::maxActionWidth()
{
    return m_maxWidth;
}

void NarvBoxFileCommonMenu::initActions()
{
    addRow(tr("Open"), &NarvBoxFileCommonMenu::onOpenFileAction);
    addRow(tr("Open Folder"), &NarvBoxFileCommonMenu::onOpenFilePathAction);
    if (narvbox::NarvBoxHelper::readSFSupportSwitch())
        addRow(tr("share file"), &NarvBoxFileCommonMenu::onShareFileAction,
               PyraLiteUi::KDrawHelper::loadIcon("narvbox_share"));
    // Kept as the anchor before which recommended applications go; it is null until the rows have
    // been built.
    m_deleteAction = addRow(tr("Delete file"), &NarvBoxFileCommonMenu::onDeleteFileAction);
}

QWidgetAction* NarvBoxFileCommonMenu::addRow(const QString& text, Slot slot, const QIcon& icon)
{
    auto* row = new KNarvBoxSpace::KActionWidget(this);
    row->setText(text);
    row->setIcon(icon);
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(row);
    // The action is the context: a menu cuts the connections to itself of an action that it gives up.
    connect(action, &QAction::triggered, action, [this, slot] { (this->*slot)(); });
    // Measured once the caption and icon are set: rows 120, 180 and 90 wide leave 180.
    m_maxWidth = qMax(m_maxWidth, row->sizeHint().width());
    addAction(action);
    return action;
}

void NarvBoxFileCommonMenu::tell(void (NarvBoxFileCommonMenu::*signal)(const QPersistentModelIndex&))
{
    if (m_modelIndex.isValid())
        emit(this->*signal)(m_modelIndex);
}

void NarvBoxFileCommonMenu::onOpenFileAction()
{
    tell(&NarvBoxFileCommonMenu::openFile);
}

void NarvBoxFileCommonMenu::onOpenFilePathAction()
{
    tell(&NarvBoxFileCommonMenu::openFilePath);
}

void NarvBoxFileCommonMenu::onDeleteFileAction()
{
    tell(&NarvBoxFileCommonMenu::deleteFile);
}

void NarvBoxFileCommonMenu::onShareFileAction()
{
    tell(&NarvBoxFileCommonMenu::shareFile);
}
