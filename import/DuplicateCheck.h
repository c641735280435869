#pragma once

#include <string_view>

class CPlaylistDB;

// True when a live song of the library came from `sourcePath` (compared exactly: paths are never
// folded on Linux) and lives at the card `locationKey` (compared ignoring ASCII case, as card IDs
// are).
bool IsDuplicateSong(const CPlaylistDB& db, std::string_view sourcePath,
                     std::string_view locationKey);
