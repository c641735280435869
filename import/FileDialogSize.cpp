#include "import/FileDialogSize.h"

#include <algorithm>

DialogSize AddFileDialogSize(DialogSize natural, int charWidth, int lineHeight, DialogSize screen) {
  DialogSize size{std::max(natural.width, kFileDialogCharacters * charWidth),
                  std::max(natural.height, kFileDialogLines * lineHeight)};
  // A small screen keeps the whole dialog on it; the toolkit's own size wins over that.
  if (screen.width > 0)
    size.width = std::max(natural.width, std::min(size.width, screen.width * 9 / 10));
  if (screen.height > 0)
    size.height = std::max(natural.height, std::min(size.height, screen.height * 9 / 10));
  return size;
}
