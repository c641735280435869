/*
 * Converts between the grid's selection and tab-separated text: BuildSelectionText writes out the
 * selection's bounding rectangle, and PasteText takes the fields SplitPastedText returns and
 * writes them into cells from a start cell, row by row.
 */
#include "grid/SelectionText.h"

std::string BuildSelectionText(const GridModel& model) {
  const CellRange bounds = model.GetSelectionBounds();
  std::string text;
  for (int row = bounds.minRow; row <= bounds.maxRow; ++row) {
    if (row > bounds.minRow) text += "\r\n";
    for (int col = bounds.minCol; col <= bounds.maxCol; ++col) {
      if (col > bounds.minCol) text += '\t';
      if (model.IsCellSelected(row, col)) text += model.GetCellText(row, col);
    }
  }
  return text;
}

std::vector<std::vector<std::string>> SplitPastedText(std::string_view text) {
  std::vector<std::vector<std::string>> lines;
  while (true) {
    const std::size_t end = text.find("\r\n");
    // With no "\r\n" left, end is npos and substr takes the rest, so an empty text yields one line
    // with no fields.
    const std::string_view line = text.substr(0, end);
    std::vector<std::string>& fields = lines.emplace_back();
    std::size_t at = 0;
    while (at < line.size()) {
      at = line.find_first_not_of("\t,\n", at);
      if (at == std::string_view::npos) break;
      const std::size_t stop = line.find_first_of("\t,\n", at);
      fields.emplace_back(line.substr(at, stop - at));
      // A field that runs to the line's end leaves stop at npos, which ends the loop.
      at = stop == std::string_view::npos ? line.size() : stop;
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return lines;
}

void PasteText(GridModel& model, CellId start, std::string_view text) {
  if (start.row < 0 || start.col < 0) return;
  const auto lines = SplitPastedText(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Summed in long long, so a start near INT_MAX cannot wrap before the row count check.
    const long long row = start.row + static_cast<long long>(i);
    if (row >= model.GetRowCount()) break;
    for (std::size_t j = 0; j < lines[i].size(); ++j) {
      const long long col = start.col + static_cast<long long>(j);
      if (col >= model.GetColumnCount()) break;
      model.SetCellText(static_cast<int>(row), static_cast<int>(col), lines[i][j]);
    }
  }
}
