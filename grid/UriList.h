#pragma once

#include <string>
#include <string_view>
#include <vector>

// The local paths of a text/uri-list (RFC 2483): one URI a line, "#" lines are comments. Only
// "file:" URIs without a host or with "localhost" name local files; their paths are
// percent-decoded to the file system's bytes. Anything else, and a path that would hold a zero
// byte, is left out.
std::vector<std::string> LocalPathsFromUriList(std::string_view list);
// Whether the list names at least one local file; stops at the first.
bool HasLocalPath(std::string_view list);
