/*
 * Supplies a view factory whose view draws nothing and whose control window is the host's own
 * window. It also holds the module-wide slot that decides which factory new controls get.
 * HeadlessView keeps two zero-filled name buffers that it hands out by pointer and remembers the
 * last refused name. Its queries answer fixed values. ModuleViewFactory returns the installed
 * factory when one is set, and otherwise a function-local headless one.
 */
#include "host/HeadlessViewFactory.h"

#include <string>

namespace {

class HeadlessView final : public IMusicView {
 public:
  // Callers read and write through this pointer. The buffer holds kUserNameBufferSize chars and
  // starts as an empty string.
  char* CurrentUserName() override { return m_userName; }
  void RefuseUserName(std::string_view fullName) override { m_refused = fullName; }
  void SetHostMenu(std::uint32_t, std::int32_t, std::int32_t) override {}
  void Create(com::WindowHandle, CKavelCtrl*) override {}
  void SetBounds(const com::Rect&) override {}
  void UpdateStatusPanes() override {}
  void UpdateMenuState() override {}
  void Destroy() override {}
  // An empty span: this view never has library songs to search.
  std::span<const SongRecord> LibraryRecords() const override { return {}; }
  void ShowFoundSong(int) override {}
  char* PendingUserName() override { return m_pendingName; }
  // A constant 1 whatever has been shown.
  int MessageBoxGuard() const override { return 1; }
  void ReloadForShownUser() override {}
  void SwitchToCurrentUser() override {}
  // Reports success without doing anything, so host release and reload requests always go ahead.
  bool ReleaseLibraryForHost() override { return true; }
  bool ReloadLibraryForHost(bool) override { return true; }
  void EndInPlaceEdit() override {}
  bool HasSelectedRows() const override { return false; }
  void RemoveSelected() override {}
  void SelectAllRows() override {}
  void FocusGrid() override {}
  void AddSongs() override {}
  bool NavigateDialog(std::int32_t) override { return false; }
  void ShowHelp() override {}
  void RepaintWithHostColors() override {}
  void ClearStatusPanes() override {}

 private:
  char m_userName[kUserNameBufferSize] = {};
  char m_pendingName[kUserNameBufferSize] = {};
  std::string m_refused;
};

}  // namespace

std::unique_ptr<IMusicView> HeadlessViewFactory::MakeView() {
  return std::make_unique<HeadlessView>();
}

com::WindowHandle HeadlessViewFactory::CreateControlWindow(com::WindowHandle parent) {
  // Returns the parent itself, so there is no window of the control's own to destroy later.
  return parent;
}

void HeadlessViewFactory::DestroyControlWindow(com::WindowHandle) {}

namespace {

IViewFactory* g_factory = nullptr;

}  // namespace

IViewFactory& ModuleViewFactory() {
  // Built on the first call, and C++ makes that initialization run only once even across threads.
  static HeadlessViewFactory headless;
  return g_factory != nullptr ? *g_factory : headless;
}

void SetModuleViewFactory(IViewFactory* factory) {
  // The pointer is stored without taking ownership, and passing null brings back the headless
  // factory.
  g_factory = factory;
}
