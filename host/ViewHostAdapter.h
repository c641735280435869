#pragma once

#include <QPointer>
#include <optional>
#include <string>

#include "host/IViewFactory.h"
#include "view/CMusicDlg.h"
#include "resources/IMessageBoxes.h"
#include "view/IShell.h"
#include "view/IViewHost.h"

class QLabel;
class QWidget;

// The music view as the control drives it, and the host as the view sees it: the user name
// buffer the control fills, the status panes and menu items through the control's host objects,
// the module-wide colour table, message boxes and the desktop's "open".
class ViewHostAdapter final : public IMusicView,
                              private IViewHost,
                              private IMessageBoxes,
                              private IShell {
 public:
  ViewHostAdapter() = default;
  ~ViewHostAdapter() override;
  ViewHostAdapter(const ViewHostAdapter&) = delete;
  ViewHostAdapter& operator=(const ViewHostAdapter&) = delete;

  // IMusicView.
  char* CurrentUserName() override { return m_userName; }
  void RefuseUserName(std::string_view fullName) override;
  void SetHostMenu(std::uint32_t menu, std::int32_t deleteCommand,
                   std::int32_t selectAllCommand) override;
  void Create(com::WindowHandle controlWindow, CKavelCtrl* control) override;
  void SetBounds(const com::Rect& bounds) override;
  void UpdateStatusPanes() override;
  void UpdateMenuState() override;
  void Destroy() override;
  std::span<const SongRecord> LibraryRecords() const override;
  void ShowFoundSong(int position) override;
  char* PendingUserName() override { return m_pendingName; }
  int MessageBoxGuard() const override;
  void ReloadForShownUser() override;
  void SwitchToCurrentUser() override;
  bool ReleaseLibraryForHost() override;
  bool ReloadLibraryForHost(bool clearChangedFlag) override;
  void EndInPlaceEdit() override;
  bool HasSelectedRows() const override;
  void RemoveSelected() override;
  void SelectAllRows() override;
  void FocusGrid() override;
  void AddSongs() override;
  bool NavigateDialog(std::int32_t key) override;
  void ShowHelp() override;
  void RepaintWithHostColors() override;
  void ClearStatusPanes() override;

  // The view's window; null before Create, after Destroy and for a refused user.
  CMusicDlg* Dialog() const { return m_dialog; }

 private:
  // IViewHost.
  std::string CurrentUserName() const override { return m_userName; }
  bool HasStatusBar() const override { return m_control != nullptr; }
  void SetStatusText(int pane, const std::string& text) override;
  void EnableDeleteItem(bool enable) override;
  void EnableSelectAllItem(bool enable) override;
  std::uint32_t HostColor(int index) const override;

  // IMessageBoxes.
  MessageAnswer Show(const std::string& text, const std::string& caption, MessageButtons buttons,
                     MessageIcon icon) override;

  // IShell.
  bool OpenLocalFile(const std::string& path) override;

  void EnableItem(std::int32_t command, bool enable);
  QWidget* Window() const;

  char m_userName[kUserNameBufferSize] = {};
  char m_pendingName[kUserNameBufferSize] = {};
  std::optional<std::string> m_refusedName;
  std::uint32_t m_menu = 0;
  std::int32_t m_deleteCommand = 0;
  std::int32_t m_selectAllCommand = 0;
  CKavelCtrl* m_control = nullptr;
  std::optional<com::Rect> m_bounds;
  // The host may take its widget, and with it the view, away first.
  QPointer<CMusicDlg> m_dialog;
  QPointer<QLabel> m_refusal;
};
