/*
 * Serves the module's two class objects as static factories whose reference counting only locks
 * and unlocks the module and never frees anything. GetClassObject picks the factory by CLSID and
 * hands it out through QueryInterface, which takes a module lock. CreateInstance builds a new
 * object through the stored maker, asks it for the requested interface, then drops the maker's own
 * reference. Aggregation is refused, and any exception thrown while building becomes an HRESULT.
 */
#include "host/ClassFactory.h"

#include "host/CKavelCtrl.h"
#include "host/CKavelPropPage.h"
#include "host/KavelIds.h"
#include "host/ModuleState.h"

namespace kavel {

namespace {

template <typename Make>
class ClassFactory final : public com::IClassFactory {
 public:
  explicit ClassFactory(Make make) : m_make(make) {}

  com::HRESULT QueryInterface(const com::IID& iid, void** out) override {
    if (out == nullptr) return com::E_POINTER;
    *out = nullptr;
    if (iid != com::IID_IUnknown && iid != com::IID_IClassFactory) return com::E_NOINTERFACE;
    *out = static_cast<com::IClassFactory*>(this);
    AddRef();
    return com::S_OK;
  }
  // A static object: references only lock the module.
  std::uint32_t AddRef() override {
    LockModule(true);
    return 2;
  }
  std::uint32_t Release() override {
    LockModule(false);
    return 1;
  }
  com::HRESULT CreateInstance(com::IUnknown* outer, const com::IID& iid, void** out) override {
    if (out == nullptr) return com::E_POINTER;
    *out = nullptr;
    if (outer != nullptr) return com::CLASS_E_NOAGGREGATION;
    // A bad_alloc from the maker's new comes back as E_OUTOFMEMORY, with *out still null.
    return GuardEntry([&] {
      com::IUnknown* object = m_make();
      const com::HRESULT result = object->QueryInterface(iid, out);
      // Drops the reference the maker returned, so that the object's lifetime rests on the
      // reference QueryInterface placed in out.
      object->Release();
      return result;
    });
  }
  com::HRESULT LockServer(bool lock) override {
    LockModule(lock);
    return com::S_OK;
  }

 private:
  Make m_make;
};

com::IUnknown* MakeControl() {
  // Casting to IHostedControl first sends the conversion to IUnknown* through that one base.
  return static_cast<com::IHostedControl*>(new CKavelCtrl(ModuleViewFactory()));
}

com::IUnknown* MakePropPage() {
  return new CKavelPropPage();
}

// Both factories live as long as the module does, which is why their counting only touches the
// module lock.
ClassFactory<com::IUnknown* (*)()> g_controlFactory(&MakeControl);
ClassFactory<com::IUnknown* (*)()> g_propPageFactory(&MakePropPage);

}  // namespace

com::HRESULT GetClassObject(const com::CLSID& clsid, const com::IID& iid, void** out) {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  // On success QueryInterface takes a module lock through AddRef, and that lock lasts until the
  // caller releases the factory.
  if (clsid == CLSID_KavelCtrl) return g_controlFactory.QueryInterface(iid, out);
  if (clsid == CLSID_KavelPropPage) return g_propPageFactory.QueryInterface(iid, out);
  return com::CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace kavel
