#pragma once

#include "platform/com/Unknown.h"

// The control's property page (dialog 200, "General"): the control has no properties, so the
// page only says so.
class CKavelPropPage final : public com::IUnknown {
 public:
  CKavelPropPage();
  com::HRESULT QueryInterface(const com::IID& iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

 private:
  ~CKavelPropPage();
  com::RefCount m_refs;
};
