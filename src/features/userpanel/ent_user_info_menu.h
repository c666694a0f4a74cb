#pragma once

#include "features/userpanel/user_info_menu_base.h"

/// The user menu of the main window's header, which opens from the person's picture: the account, its membership or
/// company, its space and the account's actions. It closes when the pointer leaves it.
class NarvBoxEntUserInfoMenu : public NarvBoxUserInfoMenuBase
{
    Q_OBJECT

public:
    explicit NarvBoxEntUserInfoMenu(QWidget* parent = nullptr);

protected:
    void initActions() override;
    bool rowsWithoutIconColumn() const override { return false; }
    int spacerHeight() const override { return 4; }
    void leaveEvent(QEvent* event) override;
};
