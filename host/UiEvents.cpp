#include "grid/HostColors.h"
#include "host/CKavelCtrl.h"
#include "host/EventArguments.h"
#include "platform/com/HostCallError.h"
#include "platform/com/MenuHandles.h"

// The host UI object's events: its colours changed, and its status bar and menu handed back to
// the view.

using com::HRESULT;

namespace {

// The host's commands the view offers once its panes were cleared, while it is current.
constexpr std::int32_t kOfferedKeys[] = {19010, 19051, 19052, 19053};

}  // namespace

HRESULT CKavelCtrl::OnUiEvent(com::DISPID dispid, std::span<com::Variant> /*arguments*/) {
  switch (dispid) {
    case host::uievent::kColorsChanged:
      ReadColorTable(HostUi());
      m_view->RepaintWithHostColors();
      return com::S_OK;
    case host::uievent::kCurrentChanged:
      OnStatusPanesCleared();
      return com::S_OK;
    default:
      return com::S_OK;
  }
}

void CKavelCtrl::OnStatusPanesCleared() {
  m_view->ClearStatusPanes();
  if (HostCurrent() != 1) return;
  host::IHostUi& ui = HostUi();
  std::uint32_t menu = 0;
  com::CheckHostCall(ui.GetMenuHandle(&menu), "IHostUi");
  for (const std::int32_t key : kOfferedKeys)
    com::EnableMenuItem(menu, static_cast<std::uint32_t>(CommandOfKey(key)),
                        com::MF_BYCOMMAND | com::MF_ENABLED);
}
