#include <cstring>
#include <string>

#include "host/CKavelCtrl.h"
#include "host/EventArguments.h"
#include "platform/com/Bstr.h"

// The host application's events: the user switch, and the brackets around the host's own work
// on the library files, which it opens only after asking whether the view is free.

using com::HRESULT;
using eventargs::Argument;
using eventargs::OutArgument;

namespace {

// A name that fits the view's buffer whole; a cut name could be another user's.
bool FitsUserBuffer(const std::string& name) {
  return name.size() < kUserNameBufferSize && name.find('\0') == std::string::npos;
}

}  // namespace

HRESULT CKavelCtrl::OnUserEvent(com::DISPID dispid, std::span<com::Variant> arguments) {
  const com::Bstr* name = Argument<com::Bstr>(arguments, 0);
  if (dispid == host::userevent::kUserSwitch) {
    const com::Bstr* to = Argument<com::Bstr>(arguments, 1);
    if (name == nullptr || to == nullptr) return com::DISP_E_TYPEMISMATCH;
    SwitchUser(*name, *to);
    return com::S_OK;
  }
  if (name == nullptr) return com::DISP_E_TYPEMISMATCH;
  switch (dispid) {
    case host::userevent::kReleaseLibrary:
      if (IsCurrentUser(*name)) m_view->ReleaseLibraryForHost();
      return com::S_OK;
    case host::userevent::kReloadAfterSync:
    case host::userevent::kReloadLibrary:
      if (IsCurrentUser(*name))
        m_view->ReloadLibraryForHost(dispid == host::userevent::kReloadAfterSync);
      return com::S_OK;
    default: {
      std::int32_t* answer = OutArgument<std::int32_t>(arguments, 1);
      if (answer == nullptr) return com::DISP_E_TYPEMISMATCH;
      *answer = m_view->MessageBoxGuard();
      return com::S_OK;
    }
  }
}

bool CKavelCtrl::IsCurrentUser(const com::Bstr& name) {
  const std::string ansi = com::BstrToAnsi(name);
  return FitsUserBuffer(ansi) && ansi == m_view->CurrentUserName();
}

void CKavelCtrl::SwitchUser(const com::Bstr& from, const com::Bstr& to) {
  if (from == to) return;
  const std::string name = com::BstrToAnsi(to);
  if (!FitsUserBuffer(name)) {
    m_view->RefuseUserName(name);
    return;
  }
  // A view not shown, or busy, makes the switch when it is next shown.
  m_view->SwitchUser(name, HostCurrent() != 0);
}
