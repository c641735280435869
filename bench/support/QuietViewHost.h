#pragma once
// A host for the view that answers every question and shows nothing, so that only the view's
// own work is measured.
#include <string>

#include "grid/HostColors.h"
#include "resources/IMessageBoxes.h"
#include "view/IShell.h"
#include "view/IViewHost.h"

namespace benchsupport {

class QuietViewHost : public IViewHost, public IMessageBoxes, public IShell {
 public:
  std::string CurrentUserName() const override { return "Bench"; }
  bool HasStatusBar() const override { return true; }
  void SetStatusText(int, const std::string&) override {}
  void EnableDeleteItem(bool) override {}
  void EnableSelectAllItem(bool) override {}
  std::uint32_t HostColor(int index) const override { return GetHostColor(index); }
  MessageAnswer Show(const std::string&, const std::string&, MessageButtons, MessageIcon) override {
    return MessageAnswer::kOk;
  }
  bool OpenLocalFile(const std::string&) override { return true; }
};

}  // namespace benchsupport
