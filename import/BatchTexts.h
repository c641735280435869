#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The messages at the end of a batch that sum it up, one box each rather than one per file.

// "Adding songs was cancelled: 1 of 3 files were added."
std::string CancelledBatchText(std::size_t added, std::size_t total);

// The files of a batch that were already in the chosen location: none gives an empty text, one
// the message a single file always had, several one list of at most `maxListed` paths.
std::string DuplicatesText(const std::vector<std::string>& paths, std::size_t maxListed);

// `header`, then one path a line, at most `maxListed`, then how many more there are.
std::string ListedPathsText(const std::string& header, const std::vector<std::string>& paths,
                            std::size_t maxListed);
