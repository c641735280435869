#pragma once

#include <cstdint>
#include <string>

#include "platform/com/HostedControl.h"
#include "resources/IMessageBoxes.h"
#include "view/IShell.h"
#include "view/IViewHost.h"

class CKavelCtrl;

// The host as the music view sees it: the status panes and the menu items through the control's
// host objects, the module-wide colour table, message boxes over the control's window and the
// desktop's "open".
class ViewHostAdapter final : public IViewHost, public IMessageBoxes, public IShell {
 public:
  explicit ViewHostAdapter(CKavelCtrl& control) : m_control(control) {}
  ViewHostAdapter(const ViewHostAdapter&) = delete;
  ViewHostAdapter& operator=(const ViewHostAdapter&) = delete;

  // The host menu and the commands of the view's Delete and Select All, read at creation.
  void SetHostMenu(std::uint32_t menu, std::int32_t deleteCommand, std::int32_t selectAllCommand);
  std::uint32_t Menu() const { return m_menu; }
  std::int32_t DeleteCommand() const { return m_deleteCommand; }
  std::int32_t SelectAllCommand() const { return m_selectAllCommand; }
  // The control's window, over which message boxes open; null while there is none.
  void SetWindow(com::WindowHandle window) { m_window = window; }

  // IViewHost.
  std::string CurrentUserName() const override;
  bool HasStatusBar() const override { return m_window != nullptr; }
  void SetStatusText(int pane, const std::string& text) override;
  void EnableDeleteItem(bool enable) override;
  void EnableSelectAllItem(bool enable) override;
  std::uint32_t HostColor(int index) const override;

  // IMessageBoxes.
  MessageAnswer Show(const std::string& text, const std::string& caption, MessageButtons buttons,
                     MessageIcon icon) override;

  // IShell.
  bool OpenLocalFile(const std::string& path) override;

 private:
  void EnableItem(std::int32_t command, bool enable);

  CKavelCtrl& m_control;
  com::WindowHandle m_window = nullptr;
  std::uint32_t m_menu = 0;
  std::int32_t m_deleteCommand = 0;
  std::int32_t m_selectAllCommand = 0;
};
