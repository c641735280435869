// Draws the song grid with rows, a selection and an open location list into a PNG, to look at.
// Usage: grid_screenshot [output.png [focus|missing]]; "focus" shows the focused grid without the
// list, "missing" the list opened on a location that none of its items names.
#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include "grid/GridChoiceList.h"
#include "grid/GridImageList.h"
#include "tests/grid/GridTestSupport.h"
#include "tests/support/TempDesktopHome.h"

int main(int argc, char** argv) {
  // Keeps the run on the same temporary desktop home the widget tests use, for as long as main
  // runs.
  TempDesktopHome home;
  QApplication app(argc, argv);
  const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "/tmp/grid.png";

  // Three dot images, indices 0 to 2, which the status cells cycle through with i++ % 3.
  GridImageList images(16, 14);
  const QColor dots[] = {QColor(240, 170, 40), QColor(60, 160, 80), QColor(70, 120, 200)};
  for (const QColor& colour : dots) {
    QPixmap pixmap(16, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(140));
    painter.drawEllipse(QRectF(3.5, 2.5, 9, 9));
    // Painting ends before the pixmap goes to the list.
    painter.end();
    images.Add(pixmap);
  }

  TestGrid grid;
  RecordingOwner owner(&grid);
  // Rows 2 and 5 are reported fixed, so their Location cells draw without the choice marker.
  owner.fixedRows = {2, 5};
  grid.SetOwner(&owner);
  // Header and columns only; the songs below are added with their own cells.
  FillGrid(grid, 0);
  // Sets the header height to 18, where FillGrid set 20.
  grid.SetRowHeight(0, 18);
  grid.SetImageList(&images);
  const char* songs[][2] = {
      {"Nocturne in E-flat major", "Console"},
      {"The Long Road Home", "Red card"},
      {"Blue in Green", "Console"},
      {"Café au lait (Live at the Grand Hall)", "Red card"},
      {"Morning Mist", "Console"},
      {"Ελληνικό τραγούδι", "Blue card"},
      {"Slow Train", "Console"},
      {"Paper Moon", "Blue card"},
      {"Weightless", "Console"},
      {"Harbour Lights", "Red card"},
      {"Sunday Drive", "Console"},
      {"Northern Sky", "Console"},
  };
  int i = 0;
  for (const auto& song : songs) {
    const int row = grid.InsertRow(" ");
    CellItem status;
    status.row = row;
    status.col = 0;
    status.mask = kCellMaskImage | kCellMaskFormat;
    status.image = i++ % 3;
    status.format = 0x8025;
    grid.SetCell(status);
    CellItem text;
    text.row = row;
    text.mask = kCellMaskText | kCellMaskFormat;
    text.format = 0x8024;
    text.col = 1;
    text.text = song[0];
    grid.SetCell(text);
    // The same item is reused for the Location cell; only its column and text change.
    text.col = 2;
    text.text = song[1];
    grid.SetCell(text);
  }
  ShowActive(grid);
  // ShowActive sized the grid to 420 x 300, so the resize widens it, and FitColumnsToWidth then
  // stretches column 1 to the new width.
  grid.resize(440, 300);
  grid.FitColumnsToWidth();
  grid.setFocus();
  const QString mode = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  if (mode == "focus") {
    // A click on row 4, then a shift-click on row 3, selects rows 3 and 4 with the focus on row 3.
    // Both clicks land in Track cells, so no list opens.
    Click(grid, CellCentre(grid, 4, 1));
    Click(grid, CellCentre(grid, 3, 1), Qt::ShiftModifier);
  } else {
    if (mode == "missing") grid.SetCellText(7, 2, "Green card");
    Click(grid, CellCentre(grid, 7, 2));
    grid.SelectRange(3, 0, 4, 2, true);
  }
  // Handles pending events so the grab shows the grid after the clicks.
  QApplication::processEvents();
  const bool saved = grid.grab().save(output);
  return saved ? 0 : 1;
}
