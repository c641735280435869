#pragma once

#include <cstdint>
#include <span>
#include <string>

// The small settings files are arrays of little-endian 32-bit words, always rewritten whole.

// Reads exactly words.size() words from the start of the file; 0, or a Windows error code (38
// when the file is shorter). On failure `words` is left as it was.
int ReadWordFile(const std::string& path, std::span<std::int32_t> words);
// Replaces the file whole and safely with the words; 0 or a Windows error code.
int WriteWordFile(const std::string& path, std::span<const std::int32_t> words);
