#include "import/OutcomeTexts.h"

#include "import/ImportTexts.h"
#include "platform/WinError.h"
#include "resources/StringTable.h"

namespace {

// The cause in words: the detail's own reason, else the words of its code.
std::string Cause(const win::ErrorDetail& detail) {
  return detail.reason.empty() ? win::DescribeError(detail.code) : detail.reason;
}

}  // namespace

std::string CopyErrorText(const ImportOutcome& outcome) {
  std::string cause = Cause(outcome.detail);
  // A source that could not be read, or a card folder that could not be made, is named: "access
  // denied" alone would point at the copy.
  if (!outcome.detail.path.empty() && outcome.detail.path != outcome.copyPath)
    cause += " (" + outcome.detail.what + " " + outcome.detail.path + ")";
  return std::string(kAddFileErrorText) + "\n\n" + outcome.sourcePath +
         " could not be copied into the library as " + outcome.copyPath + ": " + cause +
         ".\nThe song is in the list all the same; the next sync takes it from where it is.";
}

std::string NoFreeNameText(const ImportOutcome& outcome) {
  std::string text = LoadString(kIdsCannotCreateFile);
  text.replace(text.find("%s"), 2, outcome.copyPath);
  return text + "\n\n" + outcome.sourcePath +
         " was recorded without a copy in the library: " + Cause(outcome.detail) + ".";
}

std::string BadMp3Text(const ImportOutcome& outcome) {
  return std::string(LoadString(kIdsMp3FormatInvalid)) + "\n\n" + outcome.sourcePath +
         " was not added: " + Cause(outcome.detail) + ".";
}

std::string NotRecordedText(const ImportOutcome& outcome) {
  return std::string(kAddFileErrorText) + "\n\n" + outcome.sourcePath +
         " was not added: " + Cause(outcome.detail) + ".";
}
