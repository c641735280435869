#include "host/CKavelCtrl.h"
#include "host/EventArguments.h"
#include "host/HostKeyMessage.h"
#include "platform/com/HostCallError.h"

// The host service's events: the view shown, the host's menu commands asked about and run, and
// the keys of the view passed on. Find (13 to 15) has its own file.

using com::HRESULT;
using eventargs::Argument;
using eventargs::OutArgument;

namespace {

// The commands whose state query first ends an in-place edit, so that what was typed is kept
// before the host acts on the songs.
constexpr std::int32_t kEndEditKeys[] = {19012, 19051, 19060, 19070, 18005, kSelectAllKey};
// The commands the view answers for, in the order they are compared; only 19029 is enabled.
constexpr std::int32_t kAnsweredKeys[] = {19015, 19014, 19011, 19029, 19051, 19052, 19053};
constexpr std::int32_t kEnabledKey = 19029;

}  // namespace

HRESULT CKavelCtrl::OnServiceEvent(com::DISPID dispid, std::span<com::Variant> arguments) {
  switch (dispid) {
    case host::serviceevent::kViewShown: {
      const std::int32_t* flag = Argument<std::int32_t>(arguments, 0);
      if (flag == nullptr) return com::DISP_E_TYPEMISMATCH;
      if (*flag == 1) OnViewShown();
      return com::S_OK;
    }
    case host::serviceevent::kRunCommand: {
      const std::int32_t* command = Argument<std::int32_t>(arguments, 0);
      std::int32_t* handled = OutArgument<std::int32_t>(arguments, 1);
      if (command == nullptr || handled == nullptr) return com::DISP_E_TYPEMISMATCH;
      // The host runs its own handling too, whatever the view did.
      *handled = 0;
      RunHostCommand(*command);
      return com::S_OK;
    }
    case host::serviceevent::kCommandState: {
      const std::int32_t* command = Argument<std::int32_t>(arguments, 0);
      std::int32_t* handled = OutArgument<std::int32_t>(arguments, 1);
      std::int32_t* enabled = OutArgument<std::int32_t>(arguments, 2);
      if (command == nullptr || handled == nullptr || enabled == nullptr)
        return com::DISP_E_TYPEMISMATCH;
      QueryCommandState(*command, *handled, *enabled);
      return com::S_OK;
    }
    case host::serviceevent::kEndEdit: {
      std::int32_t* out = OutArgument<std::int32_t>(arguments, 1);
      if (out == nullptr) return com::DISP_E_TYPEMISMATCH;
      m_view->EndInPlaceEdit();
      *out = 0;
      return com::S_OK;
    }
    case host::serviceevent::kZeroQuery:
    case host::serviceevent::kZeroQueryWithValue: {
      std::int32_t* out =
          OutArgument<std::int32_t>(arguments, dispid == host::serviceevent::kZeroQuery ? 0 : 1);
      if (out == nullptr) return com::DISP_E_TYPEMISMATCH;
      *out = 0;
      return com::S_OK;
    }
    case host::serviceevent::kKeyMessage: {
      const std::int32_t* message = Argument<std::int32_t>(arguments, hostkeys::kMessageArgument);
      const std::int32_t* key = Argument<std::int32_t>(arguments, hostkeys::kKeyArgument);
      std::int32_t* handled = OutArgument<std::int32_t>(arguments, hostkeys::kHandledArgument);
      if (message == nullptr || key == nullptr || handled == nullptr)
        return com::DISP_E_TYPEMISMATCH;
      *handled = 0;
      *handled = OnKeyMessage(*message, *key);
      return com::S_OK;
    }
    default:
      // 2, 3, 7, 11, 12 and 16 ask nothing of the view.
      return com::S_OK;
  }
}

void CKavelCtrl::OnViewShown() {
  host::IHostUi& ui = HostUi();
  ApplyViewShownMenuState(ui);
  std::int32_t unused = 0;
  com::CheckHostCall(ui.PairCommandKeys(kViewShownKeyPair[0], kViewShownKeyPair[1], &unused),
                     "IHostUi");
  m_view->UpdateStatusPanes();
  m_view->UpdateMenuState();
  // A user switch that waited for the view to be shown.
  m_view->ViewShown();
}

void CKavelCtrl::QueryCommandState(std::int32_t command, std::int32_t& handled,
                                   std::int32_t& enabled) {
  for (const std::int32_t key : kEndEditKeys) {
    if (IsCommandOfKey(command, key)) {
      m_view->EndInPlaceEdit();
      break;
    }
  }
  for (const std::int32_t key : kAnsweredKeys) {
    if (IsCommandOfKey(command, key)) {
      handled = 1;
      enabled = key == kEnabledKey ? 1 : 0;
      return;
    }
  }
  handled = 0;
}

void CKavelCtrl::RunHostCommand(std::int32_t command) {
  if (IsCommandOfKey(command, kDeleteKey)) {
    if (m_view->HasSelectedRows()) m_view->RemoveSelected();
    m_view->FocusGrid();
  }
  if (IsCommandOfKey(command, kSelectAllKey)) m_view->SelectAllRows();
}

std::int32_t CKavelCtrl::OnKeyMessage(std::int32_t message, std::int32_t key) {
  using namespace hostkeys;
  if (key == VK_TAB || key == VK_RETURN) {
    // The view's navigation does what translating the key-down would lead to; the characters
    // it would make are swallowed below.
    const DialogKey dialogKey = key == VK_TAB ? DialogKey::kTab : DialogKey::kEnter;
    if (message == WM_KEYDOWN && m_view->NavigateDialog(dialogKey)) return 1;
    if (message == WM_CHAR) return 1;
  }
  if (key == VK_F1 && message == WM_KEYDOWN) {
    m_view->ShowHelp();
    return 1;
  }
  const bool released = message == WM_SYSKEYUP || message == WM_KEYUP;
  if (key == kKeyO && released) {
    m_view->AddSongs();
    return 1;
  }
  if (key == kKeyR && released) {
    if (m_view->HasSelectedRows()) m_view->RemoveSelected();
    return 1;
  }
  return 0;
}
