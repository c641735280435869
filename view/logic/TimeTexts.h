#pragma once

#include <cstdint>
#include <string>

// "Total Time : " and m:ss, or h:mm:ss from an hour on.
std::string TotalTimeText(std::uint64_t seconds);
// h:mm:ss, hours always written ("0:03:07").
std::string DurationText(std::uint32_t seconds);
// Whole megabytes of 1,048,576 bytes and hundredths: "4.07 MB".
std::string SizeText(std::uint64_t bytes);
