// Feeds arbitrary bytes to the two settings files, userinfo.dat and Ziduz.dsk. A file shorter than
// its words is not read and changes nothing; a read gives the file's little-endian words and
// leaves the file alone; what is written back is read back; the selectors start on items they hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cards/LayoutFile.h"
#include "cards/UserInfoFile.h"
#include "fuzz/support/ScratchHome.h"
#include "platform/WinError.h"

namespace {

// Builds the index-th four-byte little-endian word; the top byte is widened to unsigned before the
// shift by 24 so that a byte of 0x80 or more does not shift into the sign of an int. For example,
// bytes 01 00 00 80 give 0x80000001, which is -2147483647 as an int32.
std::int32_t WordAt(const std::uint8_t* data, std::size_t index) {
  const std::uint8_t* at = data + index * 4;
  return static_cast<std::int32_t>(at[0] | at[1] << 8 | at[2] << 16 | std::uint32_t{at[3]} << 24);
}

void CheckUserInfo(const std::string& folder, const std::uint8_t* data, std::size_t size) {
  const std::string path = UserInfoFilePath(folder);
  fuzzsupport::WriteWhole(path, data, size);
  // Every field starts at -7 so that a read which must change nothing can be seen to have left the
  // fields alone.
  const UserInfo untouched{-7, -7, -7};
  UserInfo info = untouched;
  const int read = ReadUserInfoFile(folder, info);
  // A read must leave the file at the length it was written with.
  if (fuzzsupport::ReadWhole(path).size() != size) std::abort();
  // Twelve bytes are the three words the file holds.
  if (size < 12) {
    if (read != win::kErrorHandleEof || info.showSelection != -7 || info.reserved != -7)
      std::abort();
    return;
  }
  if (read != 0 || info.showSelection != WordAt(data, 0) ||
      info.defaultLocationSelection != WordAt(data, 1) || info.reserved != WordAt(data, 2))
    std::abort();

  // The item counts come from the file too: any count a selector may have.
  const int showItems = data[0] % 8;
  // The counts come from the low bytes of the first two words, so they range from 0 to 7.
  const int locationItems = data[4] % 8;
  const SelectorChoice choice = ChooseSelections(&info, showItems, locationItems);
  // Index 0 is accepted even for a selector with no items; any other index must be below the item
  // count.
  if (choice.showIndex < 0 || (choice.showIndex > 0 && choice.showIndex >= showItems) ||
      choice.defaultLocationIndex < 0 ||
      (choice.defaultLocationIndex > 0 && choice.defaultLocationIndex >= locationItems))
    std::abort();

  // Only the two selections are written, so the reserved word must read back as 0 even when the
  // file held another value.
  if (WriteUserInfoFile(folder, info.showSelection, info.defaultLocationSelection) != 0)
    std::abort();
  UserInfo again = untouched;
  if (ReadUserInfoFile(folder, again) != 0 || again.showSelection != info.showSelection ||
      again.defaultLocationSelection != info.defaultLocationSelection || again.reserved != 0)
    std::abort();
}

void CheckLayout(const std::string& path, const std::uint8_t* data, std::size_t size) {
  fuzzsupport::WriteWhole(path, data, size);
  ViewLayout layout;
  layout.viewWidth = -7;
  const int read = ReadLayoutFile(path, layout);
  if (fuzzsupport::ReadWhole(path).size() != size) std::abort();
  // Forty-four bytes are the eleven words of the layout file; a short file must leave splitterLeft
  // at -1 as well.
  if (size < 44) {
    if (read != win::kErrorHandleEof || layout.viewWidth != -7 || layout.splitterLeft != -1)
      std::abort();
    return;
  }
  if (read != 0 || layout.splitterLeft != WordAt(data, 0) ||
      layout.splitterBottom != WordAt(data, 3) || layout.columnWidths[0] != WordAt(data, 4) ||
      layout.columnWidths[2] != WordAt(data, 6) || layout.reserved28 != WordAt(data, 7) ||
      layout.viewWidth != WordAt(data, 9) || layout.viewHeight != WordAt(data, 10))
    std::abort();
  // Run over arbitrary values only to exercise it; its answer is not checked.
  layout.HasSplitterRect();
  // A layout must fit the view size it was read with.
  if (!layout.FitsView(layout.viewWidth, layout.viewHeight)) std::abort();

  // After the write, the reserved words read back as 0 whatever the input held there.
  if (WriteLayoutFile(path, layout) != 0) std::abort();
  ViewLayout again;
  if (ReadLayoutFile(path, again) != 0 || again.splitterTop != layout.splitterTop ||
      again.splitterRight != layout.splitterRight ||
      again.columnWidths[1] != layout.columnWidths[1] || again.reserved28 != 0 ||
      again.reserved32 != 0 || again.viewHeight != layout.viewHeight)
    std::abort();
}

}  // namespace

// The home is emptied first so that each input starts without files from the one before, and both
// checks see the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& home = fuzzsupport::ScratchHome();
  fuzzsupport::ClearFolder(home);
  CheckUserInfo(home + "/", data, size);
  CheckLayout(home + "/" + kLayoutFileName, data, size);
  return 0;
}
