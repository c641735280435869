#pragma once

#include <optional>
#include <string>
#include <vector>

class QWidget;
struct ImportOutcome;

// What the Add Song command and a drop need from their surroundings: the view, the message
// boxes and the Add File dialog. The view implements the first; tests answer all three.

// The view that adds songs.
class IAddSongsView {
 public:
  virtual ~IAddSongsView() = default;

  // The window that owns the dialog, the copying window and the message boxes.
  virtual QWidget* Window() = 0;
  // Around the Add File dialog: Remove is disabled while it is open; after an Add it is enabled
  // again, after a Cancel it is as it was.
  virtual void AddFileDialogOpening() {}
  virtual void AddFileDialogClosed(bool /*added*/) {}
  // A song was recorded at the top of the library: the view puts its row on top (its track text
  // is in the outcome) and rebuilds its row map. It is saved with its group.
  virtual void SongAdded(const ImportOutcome& outcome, const std::string& locationText) = 0;
  // Songs whose group could not be saved were taken back out of the library: the rows go too.
  virtual void SongsTakenBack() = 0;
  // The batch is over; `locationKey` is the card ID of its Location.
  virtual void RefreshAfterAdd(const std::string& locationKey) = 0;
};

// Message boxes with an OK button only.
class IImportMessages {
 public:
  virtual ~IImportMessages() = default;
  virtual void Inform(QWidget* owner, const std::string& text, const std::string& caption) = 0;
};

// What the user chose in the Add File dialog.
struct AddFileChoice {
  std::vector<std::string> paths;  // full paths
  // The dialog's path name: the folder when several files were chosen, else the file's path.
  std::string pathName;
  int locationIndex = -1;
  std::string locationText;
};

// Runs the Add File dialog in `folder` with the Location choices and the preset; nothing when
// the user cancelled.
class IAddFileChooser {
 public:
  virtual ~IAddFileChooser() = default;
  virtual std::optional<AddFileChoice> Choose(QWidget* owner, const std::string& folder,
                                              const std::vector<std::string>& locations,
                                              int preset) = 0;
};
