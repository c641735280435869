/*
 * Reads and writes the view's saved layout as a flat file of eleven 32-bit words through the
 * word-file helpers, and finds that file in the host's installation folder. Read and write use the
 * same word order as the ViewLayout members, so a written layout reads back member for member. The
 * splitter rectangle is applied only when all four sides are set, and the saved values only when
 * the view has exactly the saved size.
 */
#include "cards/LayoutFile.h"

#include <array>

#include "cards/WordFile.h"
#include "platform/HostUsers.h"
#include "platform/Text.h"

namespace {

// Four splitter sides, three column widths, two reserved words, then width and height: 44 bytes.
constexpr std::size_t kLayoutWords = 11;

}  // namespace

bool ViewLayout::HasSplitterRect() const {
  return splitterLeft != -1 && splitterTop != -1 && splitterRight != -1 && splitterBottom != -1;
}

bool ViewLayout::FitsView(int width, int height) const {
  return viewWidth == width && viewHeight == height;
}

std::string LayoutFilePath() {
  char folder[hostusers::kPathBufferSize] = {};
  int size = sizeof folder;
  // Any failure to get the folder yields an empty path, so callers have no file to read or write.
  if (hostusers::GetInstallDirectory(folder, &size) != 0) return {};
  const std::string_view installFolder = text::AreaText(folder);
  if (installFolder.empty()) return {};
  return std::string(installFolder) + kLayoutFileName;
}

int ReadLayoutFile(const std::string& path, ViewLayout& out) {
  std::array<std::int32_t, kLayoutWords> w{};
  if (const int error = ReadWordFile(path, w)) return error;
  // Assigned only after a full read; w[7] and w[8] fill the two reserved members.
  out = ViewLayout{w[0], w[1], w[2], w[3], {w[4], w[5], w[6]}, w[7], w[8], w[9], w[10]};
  return 0;
}

int WriteLayoutFile(const std::string& path, const ViewLayout& layout) {
  // Whatever the reserved members hold, the file always gets 0 in words 7 and 8.
  const std::array<std::int32_t, kLayoutWords> w{layout.splitterLeft,
                                                 layout.splitterTop,
                                                 layout.splitterRight,
                                                 layout.splitterBottom,
                                                 layout.columnWidths[0],
                                                 layout.columnWidths[1],
                                                 layout.columnWidths[2],
                                                 0,
                                                 0,
                                                 layout.viewWidth,
                                                 layout.viewHeight};
  return WriteWordFile(path, w);
}
