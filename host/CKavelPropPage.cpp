/*
 * Gives the property page a minimal COM identity: it answers only IUnknown, deletes itself when
 * its own reference count reaches zero, and calls kavel::ObjectCreated and ObjectDestroyed around
 * its life.
 */
#include "host/CKavelPropPage.h"

#include "host/ModuleState.h"

CKavelPropPage::CKavelPropPage() {
  kavel::ObjectCreated();
}
CKavelPropPage::~CKavelPropPage() {
  kavel::ObjectDestroyed();
}

com::HRESULT CKavelPropPage::QueryInterface(const com::IID& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  if (iid != com::IID_IUnknown) return com::E_NOINTERFACE;
  *out = static_cast<com::IUnknown*>(this);
  AddRef();
  return com::S_OK;
}

std::uint32_t CKavelPropPage::AddRef() {
  return m_refs.Increment();
}

std::uint32_t CKavelPropPage::Release() {
  const std::uint32_t left = m_refs.Decrement();
  if (left == 0) delete this;
  return left;
}
