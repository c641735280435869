#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "import/AddSongsInterfaces.h"

// The Add File dialog answered with a prepared choice (cancelled when there is none); `onChoose`
// runs while the dialog would be open.
class ScriptedChooser : public IAddFileChooser {
 public:
  std::optional<AddFileChoice> Choose(QWidget*, const std::string& folder,
                                      const std::vector<std::string>& locations,
                                      int preset) override {
    askedFolder = folder;
    askedLocations = locations;
    askedPreset = preset;
    if (onChoose) onChoose();
    return answer;
  }
  std::optional<AddFileChoice> answer;
  std::string askedFolder;
  std::vector<std::string> askedLocations;
  int askedPreset = -2;
  std::function<void()> onChoose;
};
