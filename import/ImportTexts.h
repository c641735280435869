#pragma once

// The texts the import shows that the string table does not hold.

inline constexpr char kErrorCaption[] = "Error";
inline constexpr char kAddFileErrorText[] = "Add file error.";
// The caption of a message box that names none.
inline constexpr char kModuleCaption[] = "Ziduz";

// The Add File dialog.
inline constexpr char kAddFileTitle[] = "Add File";
inline constexpr char kAddButtonText[] = "Add";
inline constexpr char kCancelButtonText[] = "Cancel";
inline constexpr char kLocationLabelText[] = "Location:";
inline constexpr char kMp3FilterText[] = "MP3 Files (*.mp3)";

// The copying window (dialog 223) and what it gained: the progress of a batch and its Cancel.
inline constexpr char kCopyingFileCaption[] = "Copying File";
inline constexpr char kCopyingFileText[] = "Copying file. Please wait...";
inline constexpr char kCopyingProgressFormat[] = "File %1 of %2";  // k of n

// The one message at the end of a batch that lists the files whose paths do not fit the
// library's path fields.
inline constexpr char kPathsTooLongText[] =
    "These files were not added because their paths are too long for the library:";
// Likewise for the files of a batch bound for a card whose ID is empty, which names no folder.
inline constexpr char kNoCardFolderText[] =
    "These files were not added because the card they were meant for has no ID, so the library "
    "has no folder for it:";
