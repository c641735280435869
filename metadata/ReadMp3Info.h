#pragma once

#include <string>

#include "metadata/Mp3Info.h"

// Reads the ID3 tags and analyses the MPEG audio stream of the file at `path` (UTF-8). `out` is
// zeroed first (texts it held are not released: use FreeMp3Info or a ScopedMp3Info). Returns one of
// the kMp3 result codes; whatever the result, the caller releases the texts with FreeMp3Info.
int ReadMp3Info(const std::string& path, Mp3Info& out);
