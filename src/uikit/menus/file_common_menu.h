#pragma once

#include "uikit/menus/narvbox_menu.h"

#include <QPersistentModelIndex>

/// The context menu of a file in a list: Open, Open Folder, share file where sharing is supported, and Delete file,
/// with the applications recommended for the file before Delete file. Each row tells the item that the owner set.
class NarvBoxFileCommonMenu : public NarvBoxMenu
{
    Q_OBJECT

public:
    using NarvBoxMenu::NarvBoxMenu;

    /// The rows tell nothing once the item has left its model.
    void setModelIndex(const QPersistentModelIndex& index);

    QAction* recAppAnchorAction() override;
    int maxActionWidth() override;

signals:
    void openFile(const QPersistentModelIndex& index);
    void openFilePath(const QPersistentModelIndex& index);
    void deleteFile(const QPersistentModelIndex& index);
    void shareFile(const QPersistentModelIndex& index);

protected:
    void initActions() override;

private slots:
    void onOpenFileAction();
    void onOpenFilePathAction();
    void onDeleteFileAction();
    void onShareFileAction();

private:
    using Slot = void (NarvBoxFileCommonMenu::*)();
    QWidgetAction* addRow(const QString& text, Slot slot, const QIcon& icon = {});
    void tell(void (NarvBoxFileCommonMenu::*signal)(const QPersistentModelIndex&));

    QPersistentModelIndex m_modelIndex;
    int m_maxWidth = 0;
    QWidgetAction* m_deleteAction = nullptr;
};

/// The file menu of the file radar's lists.
class NarvBoxFileRadarMenu : public NarvBoxFileCommonMenu
{
    Q_OBJECT

public:
    using NarvBoxFileCommonMenu::NarvBoxFileCommonMenu;
};
