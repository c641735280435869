#include "host/HeadlessViewFactory.h"

#include <string>

namespace {

class HeadlessView final : public IMusicView {
 public:
  char* CurrentUserName() override { return m_userName; }
  void RefuseUserName(std::string_view fullName) override { m_refused = fullName; }
  void SetHostMenu(std::uint32_t, std::int32_t, std::int32_t) override {}
  void Create(com::WindowHandle, CKavelCtrl*) override {}
  void SetBounds(const com::Rect&) override {}
  void UpdateStatusPanes() override {}
  void UpdateMenuState() override {}
  void Destroy() override {}
  std::span<const SongRecord> LibraryRecords() const override { return {}; }
  void ShowFoundSong(int) override {}

 private:
  char m_userName[kUserNameBufferSize] = {};
  std::string m_refused;
};

}  // namespace

std::unique_ptr<IMusicView> HeadlessViewFactory::MakeView() {
  return std::make_unique<HeadlessView>();
}

com::WindowHandle HeadlessViewFactory::CreateControlWindow(com::WindowHandle parent) {
  return parent;
}

void HeadlessViewFactory::DestroyControlWindow(com::WindowHandle) {}

namespace {

IViewFactory* g_factory = nullptr;

}  // namespace

IViewFactory& ModuleViewFactory() {
  static HeadlessViewFactory headless;
  return g_factory != nullptr ? *g_factory : headless;
}

void SetModuleViewFactory(IViewFactory* factory) {
  g_factory = factory;
}
