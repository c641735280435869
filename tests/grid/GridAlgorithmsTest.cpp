// The grid's pure computations: fitting columns, geometry, selection text, wheel lines, dropped
// files and the colour table.
#include <gtest/gtest.h>

#include <numeric>

#include "grid/ColumnFit.h"
#include "grid/GridGeometry.h"
#include "grid/HostColors.h"
#include "grid/SelectionText.h"
#include "grid/UriList.h"
#include "grid/WheelScroll.h"
#include "platform/Registry.h"
#include "tests/support/TempDesktopHome.h"

TEST(FitColumnsToWidth, Cases) {
  struct Case {
    std::vector<int> widths;
    int client;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{60, 200, 120}, 500, {60, 319, 120}},  // column 1 takes up the rest, less one pixel
      {{60, 200, 120}, 381, {60, 200, 120}},  // already fits
      {{60, 200, 120}, 300, {60, 119, 120}},  // column 1 gives up the excess
      {{60, 100, 120}, 200, {60, 40, 99}},    // column 1 down to 40, column 2 the rest
      {{60, 100, 120}, 120, {60, 40, 40}},    // neither can give enough
      {{10, 200, 120}, 500, {40, 339, 120}},  // a narrow column is raised, column 1 pays
      {{10, 60, 60}, 100, {40, 40, 49}},      // nobody can pay the raise back
      {{30, 30, 20}, 1000, {40, 929, 40}},    // only the last raised column's deficit is paid
  };
  for (const Case& c : cases) {
    std::vector<int> widths = c.widths;
    FitColumnsToWidth(widths, c.client);
    EXPECT_EQ(widths, c.expected) << "client " << c.client;
  }
}

TEST(FitColumnsToWidth, NeverBelowTheMinimum) {
  for (int client = -50; client < 900; client += 7) {
    for (int first = 0; first < 300; first += 37) {
      std::vector<int> widths = {first, 300 - first, first / 2};
      FitColumnsToWidth(widths, client);
      for (const int width : widths) ASSERT_GE(width, kMinColumnWidth) << client << " " << first;
    }
  }
}

TEST(FitColumnsToWidth, FewColumns) {
  std::vector<int> none;
  FitColumnsToWidth(none, 300);
  EXPECT_TRUE(none.empty());
  std::vector<int> one = {20};
  FitColumnsToWidth(one, 300);
  EXPECT_EQ(one, std::vector<int>{299});
}

// A stretch that keeps the middle column: the first gives up room down to its floor of 60,
// then the middle, then the last; the middle takes all the room gained.
TEST(FitColumnsToWidth, NamedStretchColumns) {
  const ColumnStretch keepMiddle{.grows = 1, .shrinks = {0, 1, 2}, .floors = {60}};
  struct Case {
    std::vector<int> widths;
    int client;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{90, 200, 120}, 500, {90, 289, 120}},  // the middle grows
      {{90, 200, 120}, 381, {60, 200, 120}},  // the first gives down to its floor
      {{90, 200, 120}, 300, {60, 119, 120}},  // then the middle
      {{90, 100, 120}, 200, {60, 40, 99}},    // then the last
      {{50, 200, 120}, 300, {50, 129, 120}},  // a first column under its floor keeps its width
      {{90, 200}, 250, {60, 189}},            // fewer columns than named
  };
  for (const Case& c : cases) {
    std::vector<int> widths = c.widths;
    FitColumnsToWidth(widths, c.client, keepMiddle);
    EXPECT_EQ(widths, c.expected) << "client " << c.client;
  }
  for (int client = -50; client < 900; client += 7) {
    std::vector<int> widths = {10, 300, 20};
    FitColumnsToWidth(widths, client, keepMiddle);
    for (const int width : widths) ASSERT_GE(width, kMinColumnWidth) << client;
  }
}

TEST(ChoiceListPlace, AsTallAsItsRowsUpToFour) {
  const struct {
    const char* what;
    int cellTop;
    int rows;
    ChoiceListSpan span;
  } cases[] = {
      // Rows of 20, a frame of 2, a scroll bar of 16, a client 300 high.
      {"one item", 60, 1, {60, 24}},
      {"three items", 60, 3, {60, 64}},
      {"four rows and a scroll bar", 60, 4, {60, 96}},
      {"many items scroll in four rows", 60, 12, {60, 96}},
      {"no items still shows a row", 60, 0, {60, 24}},
      {"no room below: ends at the bottom", 220, 4, {204, 96}},
      {"a short list near the bottom", 280, 2, {256, 44}},
      {"taller than the client", 0, 4, {0, 96}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChoiceListPlace(c.cellTop, 20, c.rows, 2, 16, 300), c.span) << c.what;
  EXPECT_EQ(ChoiceListPlace(10, 20, 4, 2, 16, 50), (ChoiceListSpan{0, 50}));
}

TEST(AbsorbInLastColumn, FillsTheClientWidthButKeepsTheMinimum) {
  std::vector<int> widths = {60, 100, 120};
  AbsorbInLastColumn(widths, 400);
  EXPECT_EQ(widths, (std::vector<int>{60, 100, 239}));
  widths = {60, 380, 120};
  AbsorbInLastColumn(widths, 400);
  EXPECT_EQ(widths, (std::vector<int>{60, 380, 40}));
}

namespace {

// Header row of 20 pixels, then rows of 10; columns 50, 60, 70; client 150 x 65.
GridModel GeometryModel(int rows) {
  GridModel model(rows, 3, 1, 0);
  for (int row = 0; row < rows; ++row) model.SetRowHeight(row, row == 0 ? 20 : 10);
  model.SetColumnWidths({50, 60, 70});
  return model;
}

}  // namespace

TEST(GridGeometry, HitTestAndRects) {
  const GridModel model = GeometryModel(100);
  const GridGeometry geometry(model, 40, 10, 150, 65);
  EXPECT_EQ(geometry.HitTest(5, 5), (CellId{0, 0}));     // the header stays
  EXPECT_EQ(geometry.HitTest(5, 25), (CellId{40, 0}));   // first row shown
  EXPECT_EQ(geometry.HitTest(45, 25), (CellId{40, 1}));  // scrolled 10 pixels left
  EXPECT_EQ(geometry.HitTest(5, 64), (CellId{44, 0}));
  EXPECT_EQ(geometry.HitTest(149, 64), (CellId{44, 2}));
  EXPECT_EQ(geometry.HitTest(150, 30), CellId{});
  EXPECT_EQ(geometry.HitTest(-1, 30), CellId{});
  GridRect rect;
  EXPECT_FALSE(geometry.CellRect(39, 0, rect));  // scrolled out above
  ASSERT_TRUE(geometry.CellRect(41, 2, rect));
  EXPECT_EQ(rect.x, 100);
  EXPECT_EQ(rect.y, 30);
  EXPECT_EQ(geometry.LastVisibleRow(), 44);
  EXPECT_FALSE(geometry.IsCellFullyVisible(44, 0));  // cut by the bottom edge
  EXPECT_TRUE(geometry.IsCellFullyVisible(43, 1));
  EXPECT_FALSE(geometry.IsCellFullyVisible(43, 2));  // 170 > 150
  EXPECT_EQ(geometry.PageRows(), 4);
  EXPECT_EQ(geometry.MaxTopRow(), 96);
}

TEST(GridGeometry, PreparedAnswersMatchWalkedOnes) {
  // Uneven heights, empty rows and a fixed column: a paint's prepared geometry and a single
  // question's walk must place every cell alike.
  GridModel model = GeometryModel(60);
  model.SetFixedColumnCount(1);
  for (int row = 1; row < 60; ++row) model.SetRowHeight(row, (row * 7) % 4 * 6);
  for (const int top : {1, 5, 30, 58}) {
    const GridGeometry walked(model, top, 15, 150, 65);
    const GridGeometry prepared(model, top, 15, 150, 65);
    prepared.Prepare();
    EXPECT_EQ(prepared.LastVisibleRow(), walked.LastVisibleRow()) << "top " << top;
    for (int row = -1; row <= 60; ++row) {
      EXPECT_EQ(prepared.RowTop(row), walked.RowTop(row)) << "row " << row << " top " << top;
      for (int col = -1; col <= 3; ++col) {
        GridRect a;
        GridRect b;
        ASSERT_EQ(prepared.CellRect(row, col, a), walked.CellRect(row, col, b));
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height);
        EXPECT_EQ(prepared.ColumnLeft(col), walked.ColumnLeft(col));
      }
    }
    // Every point hits the cell whose rectangle holds it.
    for (int y = 0; y < 65; y += 3)
      for (int x = 0; x < 150; x += 7) {
        const CellId hit = walked.HitTest(x, y);
        if (hit.row < 0) continue;
        GridRect rect;
        ASSERT_TRUE(walked.CellRect(hit.row, hit.col, rect));
        EXPECT_TRUE(rect.Contains(x, y)) << x << "," << y << " top " << top;
      }
  }
}

TEST(GridGeometry, FewRows) {
  const GridModel model = GeometryModel(3);
  const GridGeometry geometry(model, 1, 0, 150, 65);
  EXPECT_EQ(geometry.MaxTopRow(), 1);
  EXPECT_EQ(geometry.LastVisibleRow(), 2);
  EXPECT_EQ(geometry.HitTest(5, 50), CellId{});
  const GridModel header = GeometryModel(1);
  EXPECT_EQ(GridGeometry(header, 1, 0, 150, 65).LastVisibleRow(), -1);
}

TEST(SelectionText, RowsColumnsAndHoles) {
  GridModel model(4, 3, 1, 0);
  const char* texts[3][3] = {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}};
  for (int row = 1; row <= 3; ++row)
    for (int col = 0; col < 3; ++col) model.SetCellText(row, col, texts[row - 1][col]);
  EXPECT_EQ(BuildSelectionText(model), "");
  model.SelectRange({1, 0, 2, 2});
  EXPECT_EQ(BuildSelectionText(model), "a\tb\tc\r\nd\te\tf");
  model.SetCellState(2, 1, 0);  // a hole inside the rectangle stays an empty field
  model.SetCellState(3, 2, kCellSelected);
  EXPECT_EQ(BuildSelectionText(model), "a\tb\tc\r\nd\t\tf\r\n\t\ti");
}

TEST(SelectionText, SplitPastedText) {
  using Lines = std::vector<std::vector<std::string>>;
  EXPECT_EQ(SplitPastedText("a\tb\r\nc"), (Lines{{"a", "b"}, {"c"}}));
  EXPECT_EQ(SplitPastedText("a,,b\t\tc"), (Lines{{"a", "b", "c"}}));  // empty fields vanish
  EXPECT_EQ(SplitPastedText("one, two\nthree"), (Lines{{"one", " two", "three"}}));
  EXPECT_EQ(SplitPastedText(""), (Lines{{}}));
  EXPECT_EQ(SplitPastedText("x\r\n"), (Lines{{"x"}, {}}));
}

TEST(SelectionText, PasteSkipsCellsOutsideTheGrid) {
  GridModel model(3, 3, 1, 0);
  PasteText(model, {1, 1}, "a\tb\tc\r\nd\r\ne");
  EXPECT_EQ(model.GetCellText(1, 1), "a");
  EXPECT_EQ(model.GetCellText(1, 2), "b");
  EXPECT_EQ(model.GetCellText(2, 1), "d");
  PasteText(model, {-1, -1}, "z");
  EXPECT_EQ(model.GetCellText(0, 0), "");
}

TEST(WheelScroll, ParseValues) {
  struct Case {
    const char* value;
    int lines;
  };
  for (const Case c :
       {Case{"3", 3}, Case{"7", 7}, Case{" 12 ", 12}, Case{"0", 0}, Case{"", 3}, Case{"abc", 3},
        Case{"-1", 3}, Case{"4x", 3}, Case{"99999999999999999999", 10000}})
    EXPECT_EQ(ParseWheelScrollLines(c.value), c.lines) << '"' << c.value << '"';
}

TEST(WheelScroll, LinesPerTurn) {
  struct Case {
    int delta;
    int wheelLines;
    int lines;
  };
  for (const Case c : {Case{120, 3, 3}, Case{-120, 3, -3}, Case{60, 3, 1}, Case{-60, 3, -1},
                       Case{30, 3, 0}, Case{240, 0, 0}, Case{2147483647, 10000, 1 << 24}}) {
    WheelScroll wheel;  // a first turn, nothing carried
    EXPECT_EQ(wheel.Lines(c.delta, c.wheelLines), c.lines) << c.delta << " x " << c.wheelLines;
  }
}

TEST(WheelScroll, StepsSmallerThanALineAddUp) {
  struct Step {
    int delta;
    int lines;
  };
  // Three lines a notch of 120: each step's lines, the rest carried to the next step.
  const Step steps[] = {
      {-15, 0},   {-15, 0},  {-15, -1}, {-15, 0},   // -60: one line, half a line left
      {-15, 0},   {-15, -1}, {-15, 0},  {-15, -1},  // -120 in all: three lines
      {-100, -2},                                   // 2.5 lines: two, half a line left
      {20, 0},    {20, 1},                          // turning back drops that half first
      {120, 3},                                     // whole notches are exact
      {-7, 0},    {-33, -1},                        // -40 in all: one line
  };
  WheelScroll wheel;
  int at = 0;
  for (const Step& step : steps) {
    EXPECT_EQ(wheel.Lines(step.delta, 3), step.lines) << "step " << at;
    ++at;
  }
}

TEST(WheelScroll, ReadFromTheRegistry) {
  TempDesktopHome home;
  EXPECT_EQ(ReadWheelScrollLines(), 3);  // no key
  platform::RegistryKey key;
  ASSERT_EQ(platform::RegistryCreateKey(platform::RegistryRoot::kCurrentUser,
                                        "Control Panel\\Desktop", key),
            0);
  EXPECT_EQ(ReadWheelScrollLines(), 3);  // no value
  ASSERT_EQ(platform::RegistrySetString(key, "WheelScrollLines", "8"), 0);
  EXPECT_EQ(ReadWheelScrollLines(), 8);
  ASSERT_EQ(platform::RegistrySetString(key, "WheelScrollLines", "many"), 0);
  EXPECT_EQ(ReadWheelScrollLines(), 3);
}

TEST(UriList, LocalPaths) {
  using Paths = std::vector<std::string>;
  EXPECT_EQ(LocalPathsFromUriList("file:///tmp/a%20b.mp3\r\n"), Paths{"/tmp/a b.mp3"});
  EXPECT_EQ(LocalPathsFromUriList("file:/tmp/x\nFILE://LocalHost/tmp/y\n"),
            (Paths{"/tmp/x", "/tmp/y"}));
  EXPECT_EQ(LocalPathsFromUriList("# comment\r\n\r\nfile:///a%2Fb?q#f"), Paths{"/a/b"});
  // Not local, not a file, or not a usable path: left out.
  EXPECT_EQ(LocalPathsFromUriList("file://server/share/a.mp3\r\nhttp://x/a.mp3\r\n"
                                  "file:///a%00b\r\nfile:///bad%2\r\nfile:///%zz\r\nfile:///\r\n"
                                  "relative/a.mp3\r\nfile://host"),
            Paths{});
  // Bytes that are not UTF-8 stay as the file system has them.
  EXPECT_EQ(LocalPathsFromUriList("file:///tmp/%E9.mp3"), Paths{"/tmp/\xE9.mp3"});
}

// Found by fuzzing: a raw zero byte made "/a.m<NUL>p3" a path that opens as "/a.m".
TEST(UriList, RawZeroByteGivesNoPath) {
  using namespace std::string_view_literals;
  EXPECT_TRUE(LocalPathsFromUriList("file:///a.m\0p3\r\nfile:///b.mp3"sv) ==
              std::vector<std::string>{"/b.mp3"});
  EXPECT_FALSE(HasLocalPath("file:///a.m\0p3"sv));
}

TEST(UriList, HasLocalPath) {
  EXPECT_TRUE(HasLocalPath("http://x/a.mp3\r\nfile:///tmp/a.mp3\r\nfile:///%zz"));
  EXPECT_TRUE(HasLocalPath("file:///tmp/a.mp3"));
  EXPECT_FALSE(HasLocalPath("# file:///tmp/a.mp3\r\nhttp://x/a.mp3\r\nfile:///a%00b\r\n"));
  EXPECT_FALSE(HasLocalPath(""));
}

TEST(HostColors, IndexesOneToEleven) {
  ResetHostColors();
  EXPECT_EQ(GetHostColor(0), 0u);
  EXPECT_EQ(GetHostColor(12), 0u);
  SetHostColor(10, MakeColorRef(1, 2, 3));
  EXPECT_EQ(GetHostColor(10), 0x030201u);
  SetHostColor(12, 5);  // ignored
  SetHostColor(-3, 5);
  EXPECT_EQ(GetHostColor(11), 0x606060u);  // the default dark grey
  ResetHostColors();
  EXPECT_NE(GetHostColor(10), 0x030201u);
}
