#pragma once

#include <cstdint>
#include <string>

// Why a save of the library or of the card list did not happen, in the user's words: "in use by
// another program", "no space" or "no permission" where the result tells, else a short
// description. `result` is a store result or a Windows error code; `folder` is the library folder
// and `bytesNeeded` the size of what was to be written, for the store's bare write failure.
std::string SaveFailureReason(int result, const std::string& folder, std::uint64_t bytesNeeded);

// The one message shown when the Manage Cards changes could not be saved yet.
std::string CardChangesNotSavedText(const std::string& reason);
