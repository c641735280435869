#pragma once

#include <string>

#include "import/ImportSession.h"

// What the user is told of a file that was not added as asked. Each message starts with the
// system's own text and goes on to say which file and why, from the outcome's detail.

// kCopyError: the song is recorded without its library copy; which song, the copy that could not
// be made, and why (with the file that failed when it was not the copy).
std::string CopyErrorText(const ImportOutcome& outcome);

// kCopyError with every name taken: the system's "Can not create file" with the last name tried.
std::string NoFreeNameText(const ImportOutcome& outcome);

// kBadMp3: "The format of MP3 is invalid." and which file.
std::string BadMp3Text(const ImportOutcome& outcome);

// kSaveError of one song the store would not take: "Add file error." and why.
std::string NotRecordedText(const ImportOutcome& outcome);
