/*
 * Tests the desktop host through its COM-style interfaces, then its add-on list. The first test
 * sets a user, a colour, a status callback and the current flag directly on DesktopHost. It then
 * walks from the client site's service provider to the host service, the application, the user and
 * the UI, and checks that each value comes back. It also checks that out-of-range indexes, keys
 * and panes are refused with E_INVALIDARG. The second test adds, finds and removes add-on entries
 * through the manager and reads them back with ReadAddOns. Each test holds a TempDesktopHome for
 * its whole length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/host/AddOnManager.h"
#include "desktop/host/DesktopHost.h"
#include "platform/com/Bstr.h"
#include "platform/com/MenuHandles.h"
#include "tests/support/TempDesktopHome.h"

namespace {

using com::ComPtr;

// Asks `object` for `iid` and returns the result as a typed pointer; if QueryInterface does not
// return S_OK, a non-fatal expectation failure is recorded and the pointer is returned as it
// stands.
template <typename T>
ComPtr<T> Query(com::IUnknown* object, const com::IID& iid) {
  ComPtr<T> typed;
  EXPECT_EQ(object->QueryInterface(iid, typed.PutVoid()), com::S_OK);
  return typed;
}

TEST(DesktopHostTest, SiteLeadsToTheHostObjectsAndTheirSlots) {
  TempDesktopHome home;
  desktophost::DesktopHost desktop;
  desktop.SetCurrentUser("Bob");
  desktop.SetColor(5, 0x00123456);
  std::vector<std::string> panes;
  desktop.SetStatusCallback(
      [&](int pane, const std::string& text) { panes.push_back(std::to_string(pane) + text); });

  // Only SID_HostService leads to the host service; asking under IID_IUnknown as the service id
  // returns E_NOINTERFACE.
  auto provider = Query<com::IServiceProvider>(desktop.ClientSite(), com::IID_IServiceProvider);
  ComPtr<host::IHostService> service;
  void* none = nullptr;
  EXPECT_EQ(provider->QueryService(com::IID_IUnknown, host::IID_IHostService, &none),
            com::E_NOINTERFACE);
  ASSERT_EQ(
      provider->QueryService(host::SID_HostService, host::IID_IHostService, service.PutVoid()),
      com::S_OK);
  ComPtr<com::IUnknown> unknown;
  ASSERT_EQ(service->GetApplication(unknown.Put()), com::S_OK);
  auto application = Query<host::IHostApplication>(unknown.Get(), host::IID_IHostApplication);
  ComPtr<host::IHostUser> user;
  ASSERT_EQ(application->GetCurrentUser(user.Put()), com::S_OK);
  com::Bstr name;
  ASSERT_EQ(user->GetName(&name), com::S_OK);
  EXPECT_EQ(name, u"Bob");

  ASSERT_EQ(application->GetUi(unknown.Put()), com::S_OK);
  auto ui = Query<host::IHostUi>(unknown.Get(), host::IID_IHostUi);
  ComPtr<host::IHostColorTable> colors;
  ASSERT_EQ(ui->GetColorTable(colors.Put()), com::S_OK);
  std::uint32_t color = 0;
  EXPECT_EQ(colors->GetColor(5, &color), com::S_OK);
  EXPECT_EQ(color, 0x00123456u);
  // Index 5 answers with the colour set above, while index 12 is refused.
  EXPECT_EQ(colors->GetColor(12, &color), com::E_INVALIDARG);

  std::int32_t id = 0;
  // A known command key maps to the same id that CommandIdForKey gives; 12345 is not a command
  // key.
  EXPECT_EQ(ui->TranslateCommandKey(19029, &id), com::S_OK);
  EXPECT_EQ(id, desktophost::CommandIdForKey(19029));
  EXPECT_EQ(ui->TranslateCommandKey(12345, &id), com::E_INVALIDARG);
  std::uint32_t menu = 0;
  ASSERT_EQ(ui->GetMenuHandle(&menu), com::S_OK);
  // Greying through the raw menu handle shows up in desktop.Menu(); EnableMenuItem returns 0 for
  // the known command and -1 for id 1.
  EXPECT_EQ(com::EnableMenuItem(menu, desktophost::CommandIdForKey(19029), com::MF_GRAYED), 0);
  EXPECT_FALSE(desktop.Menu().IsEnabled(desktophost::CommandIdForKey(19029)));
  EXPECT_EQ(com::EnableMenuItem(menu, 1, com::MF_GRAYED), -1);

  ComPtr<host::IHostStatusBar> statusBar;
  ASSERT_EQ(ui->GetStatusBar(statusBar.Put()), com::S_OK);
  // Pane 1 is accepted and pane 2 refused. The callback gets the pane number glued to the text, so
  // pane 1 with "3 of 7" records "13 of 7", and the refused call records nothing.
  EXPECT_EQ(statusBar->SetPaneText(1, u"3 of 7"), com::S_OK);
  EXPECT_EQ(statusBar->SetPaneText(2, u"x"), com::E_INVALIDARG);
  EXPECT_EQ(desktop.PaneText(1), "3 of 7");
  EXPECT_EQ(panes, std::vector<std::string>{"13 of 7"});

  std::int32_t current = -1;
  // Clearing the current flag on the host shows through IsCurrent as 0.
  desktop.SetCurrent(false);
  EXPECT_EQ(service->IsCurrent(&current), com::S_OK);
  EXPECT_EQ(current, 0);
}

TEST(DesktopHostTest, AddOnListLivesInTheRegistry) {
  TempDesktopHome home;
  ComPtr<host::IAddOnManager> manager;
  ASSERT_EQ(desktophost::AddOnManagerFactory()->CreateInstance(nullptr, host::IID_IAddOnManager,
                                                               manager.PutVoid()),
            com::S_OK);
  ComPtr<host::IAddOn> addOn;
  // A name with no entry still returns S_OK, with a null add-on rather than an error.
  EXPECT_EQ(manager->Find(u"Kavel", addOn.Put()), com::S_OK);
  EXPECT_FALSE(addOn);
  // A name that would reach another key is refused.
  EXPECT_EQ(manager->Add(u"a\\b", 1, u"p", u"l", addOn.Put()), com::E_INVALIDARG);
  ASSERT_EQ(manager->Add(u"Other", 7, u"/p", u"/l", addOn.Put()), com::S_OK);
  // Entries come back in the order added, so Kavel is at index 1 and its later SetSmallBitmapPath
  // is stored there.
  ASSERT_EQ(manager->Add(u"Kavel", 0xBABE0004, u"/page", u"/large", addOn.Put()), com::S_OK);
  EXPECT_EQ(addOn->SetSmallBitmapPath(u"/small"), com::S_OK);
  ASSERT_EQ(desktophost::ReadAddOns().size(), 2u);
  EXPECT_EQ(desktophost::ReadAddOns()[1].smallBitmapPath, "/small");

  ComPtr<host::IAddOn> found;
  ASSERT_EQ(manager->Find(u"Kavel", found.Put()), com::S_OK);
  ASSERT_TRUE(found);
  // The entry is removed through a second pointer, `found`. The first pointer, `addOn`, still
  // refers to the same entry, and its setter is the one refused below.
  EXPECT_EQ(found->Remove(), com::S_OK);
  // A late setter on the removed entry does not bring it back.
  EXPECT_EQ(addOn->SetMenuText(u"&Ziduz"), com::E_UNEXPECTED);
  // Only the first entry is left, with its name and number as added.
  const auto left = desktophost::ReadAddOns();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name, "Other");
  EXPECT_EQ(left[0].number, 7u);
}

}  // namespace
