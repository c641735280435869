#pragma once

#include <string>

// The host status bar's pane 1: "3 of 12", or " " without a focused song.
std::string FocusPaneText(int focusRow, int visibleCount);
// Pane 0: "HotSync to Update" while changes are pending, else " ".
std::string PendingPaneText(bool pending);
