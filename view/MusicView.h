#pragma once

#include <QPointer>
#include <optional>
#include <string>

#include "view/IMusicView.h"
#include "view/logic/MusicLibrary.h"

class CCardLabels;
class CMusicDlg;
class QLabel;
class QWidget;

// The music view the host's control drives: the library (the controller) and, once created, its
// window. Library events go to the library; what the window must show follows from there.
class MusicView final : public IMusicView {
 public:
  explicit MusicView(CCardLabels& labels);
  ~MusicView() override;
  MusicView(const MusicView&) = delete;
  MusicView& operator=(const MusicView&) = delete;

  const std::string& CurrentUserName() const override { return m_library.UserName(); }
  void SetCurrentUserName(const std::string& name) override { m_library.SetUserName(name); }
  void RefuseUserName(std::string_view fullName) override;
  void Create(com::WindowHandle controlWindow, IViewHost& host, IMessageBoxes& boxes,
              IShell& shell) override;
  void SetBounds(const com::Rect& bounds) override;
  void UpdateStatusPanes() override;
  void UpdateMenuState() override;
  void Destroy() override;
  std::span<const SongRecord> LibraryRecords() const override;
  void ShowFoundSong(int position) override;
  void SwitchUser(const std::string& name, bool viewCurrent) override;
  void ViewShown() override;
  int MessageBoxGuard() const override { return m_library.IsBusy() ? 0 : 1; }
  bool ReleaseLibraryForHost() override;
  bool ReloadLibraryForHost(bool clearChangedFlag) override;
  void EndInPlaceEdit() override;
  bool HasSelectedRows() const override;
  void RemoveSelected() override;
  void SelectAllRows() override;
  void FocusGrid() override;
  void AddSongs() override;
  bool NavigateDialog(DialogKey key) override;
  void ShowHelp() override;
  void RepaintWithHostColors() override;
  void ClearStatusPanes() override;

  // The view's window; null before Create, after Destroy and for a refused user.
  CMusicDlg* Dialog() const;
  const MusicLibrary& Library() const { return m_library; }

 private:
  QWidget* Window() const;

  MusicLibrary m_library;
  std::optional<std::string> m_refusedName;
  std::optional<com::Rect> m_bounds;
  // The host may take its widget, and with it the view, away first.
  QPointer<CMusicDlg> m_dialog;
  QPointer<QLabel> m_refusal;
};
