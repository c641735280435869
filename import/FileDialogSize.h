#pragma once

// A dialog's size in pixels.
struct DialogSize {
  int width = 0;
  int height = 0;
  bool operator==(const DialogSize&) const = default;
};

// Characters across and lines down the Add File dialog opens with: its detail list shows a
// long name, the size ("98.5 KiB"), the type and the date beside the places at its left.
inline constexpr int kFileDialogCharacters = 110;
inline constexpr int kFileDialogLines = 28;

// The Add File dialog's opening size: room for those characters and lines in the dialog's font,
// never below the toolkit's own size for it, nor past 9/10 of the screen's free area.
DialogSize AddFileDialogSize(DialogSize natural, int charWidth, int lineHeight, DialogSize screen);
