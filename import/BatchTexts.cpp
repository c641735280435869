/*
 * Builds the texts that sum up a finished batch. Duplicates are worded for one file or listed for
 * several through ListedPathsText, which caps the list.
 */
#include "import/BatchTexts.h"

#include <algorithm>

#include "resources/StringTable.h"

std::string CancelledBatchText(std::size_t added, std::size_t total) {
  // The noun follows the total, not the count added: 1 of 3 gives "files were added."
  return "Adding songs was cancelled: " + std::to_string(added) + " of " + std::to_string(total) +
         (total == 1 ? " file was added." : " files were added.");
}

std::string DuplicatesText(const std::vector<std::string>& paths, std::size_t maxListed) {
  if (paths.empty()) return {};
  // A single duplicate is its path followed by the string-table message.
  if (paths.size() == 1) return paths.front() + LoadString(kIdsAlreadyInLocation);
  return ListedPathsText("These files already exist in this location and were not added again:",
                         paths, maxListed);
}

std::string ListedPathsText(const std::string& header, const std::vector<std::string>& paths,
                            std::size_t maxListed) {
  if (paths.empty()) return {};
  std::string text = header;
  const std::size_t listed = std::min(paths.size(), maxListed);
  for (std::size_t i = 0; i < listed; ++i) text += "\n" + paths[i];
  // With 12 paths and maxListed 10, ten paths are listed, then "... and 2 more."
  if (paths.size() > listed) text += "\n... and " + std::to_string(paths.size() - listed) + " more.";
  return text;
}
