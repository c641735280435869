#pragma once

#include <string>
#include <vector>

#include "store/SongRecord.h"

// "Labels.lst": a little-endian count, then that many 59-byte entries. The count comes from a file
// another program may write: only the whole entries the file holds are read.

// 0, or a Windows error code (2 when there is no file); `out` holds the entries read.
int ReadCardLabelFile(const std::string& path, std::vector<CardLabelEntry>& out);
// Replaces the file whole, safely; 0 or a Windows error code.
int WriteCardLabelFile(const std::string& path, const std::vector<CardLabelEntry>& entries);
