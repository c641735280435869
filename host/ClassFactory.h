#pragma once

#include "platform/com/Unknown.h"

// The module's class objects (control and property page) for DllGetClassObject. A class object
// held by someone keeps the module loaded, as a lock does.
namespace kavel {

// CLASS_E_CLASSNOTAVAILABLE for a class the module does not have, E_POINTER for a null out.
com::HRESULT GetClassObject(const com::CLSID& clsid, const com::IID& iid, void** out);

}  // namespace kavel
