#pragma once

#include <cstdint>

#include "metadata/Mp3Info.h"
#include "platform/File.h"

// An ID3v2.4 tag appended to the end of a file, found by its footer ("3DI") at the very end or
// just before an ID3v1 tag. True when one was found and its frames read into `info` (as
// ParseId3v24Frames reads them); false, with `info` unchanged, when there is none, when its
// header does not match the footer, or when there is no memory for it.
bool ReadAppendedId3v24Tag(const platform::File& file, std::uint64_t fileSize, Mp3Info& info);
