#pragma once

#include <cstdint>

#include "platform/com/ConnectionPoint.h"
#include "platform/com/Variant.h"

// The host's objects as the module calls them. They are dual interfaces in the host: slot
// numbers count vtable entries from 0 including the three IUnknown and four IDispatch methods,
// and are noted beside each method the module calls. The identifiers are the host's.
namespace host {

using com::Bstr;
using com::HRESULT;
using com::IID;

// The host service, also its service id for QueryService.
inline constexpr IID IID_IHostService{
    0x5A1E0001, 0x4B7C, 0x4F0A, {0x8E, 0x21, 0x3C, 0x9D, 0x10, 0x00, 0x00, 0x01}};
inline constexpr com::GUID SID_HostService = IID_IHostService;
inline constexpr IID IID_IHostApplication{
    0x5A1E0002, 0x4B7C, 0x4F0A, {0x8E, 0x21, 0x3C, 0x9D, 0x10, 0x00, 0x00, 0x02}};
inline constexpr IID IID_IHostUser{
    0x5A1E0003, 0x4B7C, 0x4F0A, {0x8E, 0x21, 0x3C, 0x9D, 0x10, 0x00, 0x00, 0x03}};
inline constexpr IID IID_IHostUi{
    0x5A1E0004, 0x4B7C, 0x4F0A, {0x8E, 0x21, 0x3C, 0x9D, 0x10, 0x00, 0x00, 0x04}};
inline constexpr IID IID_IHostColorTable{
    0x5A1E0005, 0x4B7C, 0x4F0A, {0x8E, 0x21, 0x3C, 0x9D, 0x10, 0x00, 0x00, 0x05}};
inline constexpr IID IID_IHostStatusBar{
    0x5A1E0006, 0x4B7C, 0x4F0A, {0x8E, 0x21, 0x3C, 0x9D, 0x10, 0x00, 0x00, 0x06}};
inline constexpr IID IID_IAddOnManager{
    0x5A1E0007, 0x4B7C, 0x4F0A, {0x8E, 0x21, 0x3C, 0x9D, 0x10, 0x00, 0x00, 0x07}};
inline constexpr IID IID_IAddOn{
    0x5A1E0008, 0x4B7C, 0x4F0A, {0x8E, 0x21, 0x3C, 0x9D, 0x10, 0x00, 0x00, 0x08}};
inline constexpr com::CLSID CLSID_AddOnManager{
    0x5A1E0100, 0x4B7C, 0x4F0A, {0x8E, 0x21, 0x3C, 0x9D, 0x10, 0x00, 0x01, 0x00}};

// The three event sets (dispatch interfaces the host fires).
inline constexpr IID DIID_HostServiceEvents{
    0x5A1E0201, 0x4B7C, 0x4F0A, {0x8E, 0x21, 0x3C, 0x9D, 0x10, 0x00, 0x02, 0x01}};
inline constexpr IID DIID_HostUserEvents{
    0x5A1E0202, 0x4B7C, 0x4F0A, {0x8E, 0x21, 0x3C, 0x9D, 0x10, 0x00, 0x02, 0x02}};
inline constexpr IID DIID_HostUiEvents{
    0x5A1E0203, 0x4B7C, 0x4F0A, {0x8E, 0x21, 0x3C, 0x9D, 0x10, 0x00, 0x02, 0x03}};

// The DISPIDs of the events both sides name, by set.
namespace serviceevent {
inline constexpr com::DISPID kViewShown = 1;
inline constexpr com::DISPID kRunCommand = 4;
inline constexpr com::DISPID kCommandState = 5;
inline constexpr com::DISPID kEndEdit = 6;
inline constexpr com::DISPID kZeroQuery = 8;           // out value set to 0
inline constexpr com::DISPID kZeroQueryWithValue = 9;  // a value, then the out value set to 0
inline constexpr com::DISPID kKeyMessage = 10;
inline constexpr com::DISPID kFindBegin = 13;
inline constexpr com::DISPID kFindNext = 14;
inline constexpr com::DISPID kFindGoTo = 15;
}  // namespace serviceevent
namespace userevent {
inline constexpr com::DISPID kUserSwitch = 1;
inline constexpr com::DISPID kReleaseLibrary = 2;
inline constexpr com::DISPID kReloadAfterSync = 3;
inline constexpr com::DISPID kReloadLibrary = 4;  // as after a sync, the changed flag kept
inline constexpr com::DISPID kIsViewFree = 5;
}  // namespace userevent
namespace uievent {
inline constexpr com::DISPID kColorsChanged = 1;
inline constexpr com::DISPID kCurrentChanged = 2;
}  // namespace uievent

class IHostService : public com::IUnknown {
 public:
  virtual HRESULT GetApplication(com::IUnknown** application) = 0;  // slot 7
  virtual HRESULT IsCurrent(std::int32_t* current) = 0;             // slot 17
  virtual HRESULT SetStarted(std::int32_t value) = 0;               // slot 19

 protected:
  ~IHostService() = default;
};

class IHostUser : public com::IUnknown {
 public:
  virtual HRESULT GetName(Bstr* name) = 0;  // slot 8

 protected:
  ~IHostUser() = default;
};

class IHostApplication : public com::IUnknown {
 public:
  virtual HRESULT GetCurrentUser(IHostUser** user) = 0;  // slot 9
  virtual HRESULT GetUi(com::IUnknown** ui) = 0;         // slot 16

 protected:
  ~IHostApplication() = default;
};

class IHostColorTable : public com::IUnknown {
 public:
  // Index 1 to 11; a COLORREF (0x00BBGGRR).
  virtual HRESULT GetColor(std::int32_t index, std::uint32_t* color) = 0;  // slot 10

 protected:
  ~IHostColorTable() = default;
};

class IHostStatusBar : public com::IUnknown {
 public:
  virtual HRESULT SetPaneText(std::int32_t pane, const Bstr& text) = 0;  // slot 9

 protected:
  ~IHostStatusBar() = default;
};

class IHostUi : public com::IUnknown {
 public:
  virtual HRESULT GetColorTable(IHostColorTable** table) = 0;  // slot 8
  virtual HRESULT GetMenuHandle(std::uint32_t* menu) = 0;      // slot 10
  virtual HRESULT PairCommandKeys(std::int32_t first, std::int32_t second,
                                  std::int32_t* result) = 0;                           // slot 13
  virtual HRESULT GetStatusBar(IHostStatusBar** statusBar) = 0;                        // slot 14
  virtual HRESULT TranslateCommandKey(std::int32_t key, std::int32_t* commandId) = 0;  // slot 15

 protected:
  ~IHostUi() = default;
};

class IAddOn : public com::IUnknown {
 public:
  virtual HRESULT SetMenuText(const Bstr& text) = 0;         // slot 10
  virtual HRESULT SetDisplayName(const Bstr& name) = 0;      // slot 12
  virtual HRESULT SetSmallBitmapPath(const Bstr& path) = 0;  // slot 24
  virtual HRESULT Remove() = 0;                              // slot 38

 protected:
  ~IAddOn() = default;
};

class IAddOnManager : public com::IUnknown {
 public:
  virtual HRESULT Add(const Bstr& name, std::uint32_t number, const Bstr& pagePath,
                      const Bstr& largeBitmapPath, IAddOn** addOn) = 0;  // slot 9
  // Null in `addOn` when there is no add-on of that name.
  virtual HRESULT Find(const Bstr& name, IAddOn** addOn) = 0;  // slot 11

 protected:
  ~IAddOnManager() = default;
};

}  // namespace host
