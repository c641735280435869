#pragma once

#include <cstdint>
#include <string>

// What the music view needs of the host it lives in: the user whose library it shows, the two
// panes of the host's status bar, the host menu's Delete and Select All items and the host's
// colour table. The host implements it on its own objects; tests answer it with a double.
class IViewHost {
 public:
  virtual ~IViewHost() = default;

  virtual std::string CurrentUserName() const = 0;

  // False until the host has given the view its status bar; the panes are then not written.
  virtual bool HasStatusBar() const = 0;
  // Pane 0 holds the HotSync reminder, pane 1 the "%d of %d" of the focused song.
  virtual void SetStatusText(int pane, const std::string& text) = 0;

  // The host menu's items that stand for the view's Remove and Select All.
  virtual void EnableDeleteItem(bool enable) = 0;
  virtual void EnableSelectAllItem(bool enable) = 0;

  // Colour `index` 1 to 11 of the host's table, as 0x00BBGGRR.
  virtual std::uint32_t HostColor(int index) const = 0;
};
