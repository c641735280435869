#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names and paths of an import.

// Sorts the paths in descending order of their bytes (unsigned, case-sensitive). Every song goes
// to the top of the library, so a batch ends up in ascending order from the top.
void SortSelection(std::vector<std::string>& paths);

// True when the last four bytes are ".mp3" in any case.
bool HasMp3Extension(std::string_view path);

// The part after the last "/" (the whole path when there is none).
std::string_view FileNameOf(std::string_view path);
// The file name without its last four bytes (the ".mp3").
std::string_view BaseNameOf(std::string_view fileName);

// The numbered name `n` of a wanted copy path: the path less its last four bytes, n in decimal,
// then ".mp3" ("…/0/song.mp3" gives "…/0/song1.mp3").
std::string NumberedCopyPath(std::string_view wantedPath, int n);
inline constexpr int kLastCopyNumber = 1000;

// Paths are kept in 256-byte fields with their terminator: a path fits when it is shorter.
bool FitsPathField(std::string_view path);

// The folder the Add File dialog opened its files in, for MusicAddFilePath and the add folder:
// with several files the dialog's path name is the folder itself; with one it is the file's full
// path and the folder is what comes before its last "/". Never with a trailing "/" (the root
// stays "/").
std::string SelectionFolder(std::string_view pathName, bool severalFiles);
