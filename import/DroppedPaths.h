#pragma once

#include <string>
#include <vector>

// The paths of a drop as one batch: a folder stands for the ".mp3" files (in any case) inside it
// and its sub-folders; every other path stays as it is, so the import tells what became of it.
// Folders are entered without following links, so a link cannot lead the walk round in a circle.
std::vector<std::string> ExpandDroppedPaths(const std::vector<std::string>& paths);
