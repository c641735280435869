#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "grid/GridModel.h"

// The text of the selection that drags and the clipboard carry: row by row over the selection's
// bounding rectangle, "\t" between columns and "\r\n" between rows; an unselected cell inside
// the rectangle contributes an empty text.
std::string BuildSelectionText(const GridModel& model);

// Splits pasted text into lines at "\r\n" and each line into fields at runs of tab, comma and
// line-feed characters (so empty fields vanish).
std::vector<std::vector<std::string>> SplitPastedText(std::string_view text);

// Writes pasted text into the model from the start cell; cells outside the grid are skipped.
void PasteText(GridModel& model, CellId start, std::string_view text);
