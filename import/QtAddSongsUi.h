#pragma once

#include "import/AddSongsInterfaces.h"

// The real message boxes and the real Add File dialog.

class QtImportMessages : public IImportMessages {
 public:
  void Inform(QWidget* owner, const std::string& text, const std::string& caption) override;
};

class QtAddFileChooser : public IAddFileChooser {
 public:
  std::optional<AddFileChoice> Choose(QWidget* owner, const std::string& folder,
                                      const std::vector<std::string>& locations,
                                      int preset) override;
};
