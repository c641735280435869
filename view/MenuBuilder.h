#pragma once

#include "resources/Menus.h"

class QMenu;

// Adds a menu resource's items to `menu`: each command's id travels in its action's data, greyed
// items are disabled, submenus are built the same way.
void AddMenuItems(QMenu& menu, const MenuItemResource& popup);
