/*
 * FakeView stands in for the control's music view, writing every call into a FakeViewRecord and
 * answering from fields the test sets. The record belongs to FakeViewFactory and outlives each
 * view it makes, so a test can inspect the calls after the control has deleted its view. Calls are
 * logged as exact strings, in order, and the tests compare those strings. SwitchUser and ViewShown
 * use pendingName to hold back a user switch until the view is current and its guard reads exactly
 * 1.
 */
#pragma once

#include <cstring>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "host/IViewFactory.h"
#include "platform/com/HostCallError.h"

// A view that records what the control tells it.
struct FakeViewRecord {
  // Every view call that leaves a trace appends an exact string here, in call order; the tests
  // compare whole vectors, so changing a string's text changes what they expect.
  std::vector<std::string> calls;
  std::string refusedName;
  // Starts at -1 on every side, so a test can tell that SetBounds never ran.
  com::Rect bounds{-1, -1, -1, -1};
  std::uint32_t menu = 0;
  std::int32_t deleteCommand = 0;
  std::int32_t selectAllCommand = 0;
  std::string userName;
  bool destroyed = false;
  com::HRESULT destroyFailure = com::S_OK;  // what a host call in the view's Destroy answers
  std::vector<SongRecord> library;          // the records the view holds
  std::string pendingName;
  // Only the value 1 counts as free: SwitchUser, ViewShown, ReleaseLibraryForHost and
  // ReloadLibraryForHost all test for equality with 1.
  int guard = 1;                // what the view answers as its guard flag
  bool hasSelection = false;    // whether a row is selected
  bool takesNavigation = true;  // whether its dialog navigation takes Tab and Enter
};

class FakeView final : public IMusicView {
 public:
  // Keeps a reference and not a copy, so the record must outlive the view; the factory holds it as
  // a member for this reason.
  explicit FakeView(FakeViewRecord& record) : m_record(record) {}
  // Set by deletion alone and not by Destroy, so a test can tell the two apart.
  ~FakeView() override { m_record.destroyed = true; }
  const std::string& CurrentUserName() const override { return m_record.userName; }
  void SetCurrentUserName(const std::string& name) override { m_record.userName = name; }
  // Keeps the whole name it was given and leaves userName and pendingName unchanged.
  void RefuseUserName(std::string_view fullName) override {
    m_record.refusedName = fullName;
    m_record.calls.push_back("refuse");
  }
  void Create(com::WindowHandle, IViewHost&, IMessageBoxes&, IShell&) override {
    m_record.calls.push_back("create");
  }
  void SetBounds(const com::Rect& bounds) override { m_record.bounds = bounds; }
  void UpdateStatusPanes() override { m_record.calls.push_back("status panes"); }
  void UpdateMenuState() override { m_record.calls.push_back("menu state"); }
  // The entry is logged before the host call, so it is already there when destroyFailure makes the
  // call fail.
  void Destroy() override {
    m_record.calls.push_back("destroy");
    com::CheckHostCall(m_record.destroyFailure, "IHostStatusBar");
  }
  std::span<const SongRecord> LibraryRecords() const override { return m_record.library; }
  void ShowFoundSong(int position) override {
    m_record.calls.push_back("show found " + std::to_string(position));
  }
  int MessageBoxGuard() const override { return m_record.guard; }
  // The switch as the view makes it: at once while shown and free, else when next shown.
  void SwitchUser(const std::string& name, bool viewCurrent) override {
    // Both conditions are needed. When the host reports the view as not current, or the guard is
    // anything other than 1, the name only overwrites pendingName, so the last of several deferred
    // switches wins and userName stays as it was.
    if (viewCurrent && m_record.guard == 1) {
      m_record.userName = name;
      // Clears any name deferred earlier, so a later showing cannot reload an older user over this
      // one.
      m_record.pendingName.clear();
      m_record.calls.push_back("switch " + name);
      return;
    }
    m_record.pendingName = name;
  }
  // Three early outs, checked in this order: no pending name; a pending name equal to the current
  // one, which is dropped without a reload; a busy guard, which keeps the name for the next
  // showing. For example, pending "Bob", user "Alice" and guard 1 give userName "Bob", an empty
  // pendingName and the entry "reload shown Bob".
  void ViewShown() override {
    if (m_record.pendingName.empty()) return;
    if (m_record.pendingName == m_record.userName) {
      m_record.pendingName.clear();
      return;
    }
    if (m_record.guard != 1) return;
    // std::exchange moves the pending name into userName and empties pendingName in the same step.
    m_record.userName = std::exchange(m_record.pendingName, std::string());
    m_record.calls.push_back("reload shown " + m_record.userName);
  }
  bool ReleaseLibraryForHost() override {
    m_record.calls.push_back("release");
    return m_record.guard == 1;
  }
  bool ReloadLibraryForHost(bool clearChangedFlag) override {
    m_record.calls.push_back(clearChangedFlag ? "reload, clear changed" : "reload");
    return m_record.guard == 1;
  }
  void EndInPlaceEdit() override { m_record.calls.push_back("end edit"); }
  bool HasSelectedRows() const override { return m_record.hasSelection; }
  void RemoveSelected() override { m_record.calls.push_back("remove"); }
  void SelectAllRows() override { m_record.calls.push_back("select all"); }
  void FocusGrid() override { m_record.calls.push_back("focus grid"); }
  void AddSongs() override { m_record.calls.push_back("add songs"); }
  bool NavigateDialog(DialogKey key) override {
    // Logs 9 for Tab and 13 for any other key, then answers takesNavigation whatever the key was.
    m_record.calls.push_back(key == DialogKey::kTab ? "navigate 9" : "navigate 13");
    return m_record.takesNavigation;
  }
  void ShowHelp() override { m_record.calls.push_back("help"); }
  void RepaintWithHostColors() override { m_record.calls.push_back("repaint"); }
  void ClearStatusPanes() override { m_record.calls.push_back("clear panes"); }

 private:
  FakeViewRecord& m_record;
};

class FakeViewFactory final : public IViewFactory {
 public:
  // Every view it makes shares the one record. Only userName and pendingName are reset here; calls
  // and the answer fields keep what the test set.
  std::unique_ptr<IMusicView> MakeView() override {
    // Whatever an earlier user left in the buffer.
    record.userName = std::string(kUserNameBufferSize - 1, 'x');
    record.pendingName.clear();
    return std::make_unique<FakeView>(record);
  }
  com::WindowHandle CreateControlWindow(com::WindowHandle parent) override {
    // Hands back the parent itself as the control window, so no real window exists; failWindow
    // makes creation fail with a null handle.
    return failWindow ? nullptr : parent;
  }
  void DestroyControlWindow(com::WindowHandle) override { record.calls.push_back("window gone"); }

  FakeViewRecord record;
  bool failWindow = false;
};
