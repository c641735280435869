/*
 * Tests for CKavelCtrl against a FakeHost and a FakeViewFactory, mostly through the host's call
 * log. Each test sets a client site, then creates the window and checks the calls, state changes,
 * advised sinks and results it sees. The fixture wires a fresh host before building the control.
 * TearDown releases the control and checks that no host object still holds a reference and no
 * module object is alive. Tests that release the control themselves set `control` to null so that
 * TearDown does not release it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FakeHost.h"
#include "FakeView.h"
#include "grid/HostColors.h"
#include "host/CKavelCtrl.h"
#include "host/ModuleState.h"

namespace {

using com::HRESULT;

// The address of this int serves as a parent window handle; creation is expected to hand it back
// as the control's window.
int kParentWindow = 0;
com::WindowHandle const kParent = &kParentWindow;

class ControlTest : public ::testing::Test {
 protected:
  // Wiring comes first so the host objects expose their connection point containers. Host colours
  // are reset because GetHostColor reads state that persists across tests.
  void SetUp() override {
    host.Wire();
    ResetHostColors();
    control = new CKavelCtrl(views);
  }
  // The fake's Release never deletes, so a count above zero here means the control kept a
  // reference it should have dropped.
  void TearDown() override {
    if (control != nullptr) control->Release();
    // Nothing of the host is held once the control is gone.
    EXPECT_EQ(host.service.refs, 0u);
    EXPECT_EQ(host.application.refs, 0u);
    EXPECT_EQ(host.ui.refs, 0u);
    EXPECT_EQ(host.site.refs, 0u);
    EXPECT_EQ(kavel::LiveObjectCount(), 0);
  }

  HRESULT Create() { return control->CreateControlWindow(kParent, nullptr); }
  bool Called(const std::string& entry) const {
    return std::find(host.calls.begin(), host.calls.end(), entry) != host.calls.end();
  }
  // Gives the index of the first matching entry, or the log's size when the entry is absent.
  std::size_t Position(const std::string& entry) const {
    return std::find(host.calls.begin(), host.calls.end(), entry) - host.calls.begin();
  }
  // Converts through ISinkObject so the pointer can be compared with the ones the fake connection
  // point stores.
  com::IUnknown* SinkIdentity() const { return static_cast<ISinkObject*>(control->Sink()); }

  FakeHost host;
  FakeViewFactory views;
  CKavelCtrl* control = nullptr;
};

// Setting the site only connects. Advising and the rest of the startup happen when the window is
// created.
TEST_F(ControlTest, SiteThenWindowRunsTheCreationInOrder) {
  EXPECT_EQ(control->State(), ControlState::kConstructed);
  ASSERT_EQ(control->SetClientSite(&host.site), com::S_OK);
  EXPECT_EQ(control->State(), ControlState::kConnected);
  // Connected, not advised yet.
  EXPECT_TRUE(host.servicePoint.sinks.empty());
  // The log is cleared so that `expected` holds only what window creation does.
  host.calls.clear();

  com::WindowHandle window = nullptr;
  ASSERT_EQ(control->CreateControlWindow(kParent, &window), com::S_OK);
  EXPECT_EQ(window, kParent);
  EXPECT_EQ(control->State(), ControlState::kRunning);

  // The fake translates a key to key + 10000, so keys 19025 and 19027 give the commands 29025 and
  // 29027 checked below. The eleven colour reads give 0x000A0B00 plus the index, for example
  // 0x000A0B01 for index 1.
  const std::vector<std::string> expected = {
      "service.7",     "app.9",          "user.8",       "ui.10",        "ui.15(19025)",
      "ui.15(19027)",  "advise service", "advise user",  "advise ui",    "service.19(1)",
      "ui.8",          "colors.10(1)",   "colors.10(2)", "colors.10(3)", "colors.10(4)",
      "colors.10(5)",  "colors.10(6)",   "colors.10(7)", "colors.10(8)", "colors.10(9)",
      "colors.10(10)", "colors.10(11)",  "ui.10",        "ui.15(19010)", "ui.15(19011)",
      "ui.15(19012)",  "ui.15(19014)",   "ui.15(19015)", "ui.15(19020)", "ui.15(19022)",
      "ui.15(19023)",  "ui.15(19024)",   "ui.15(19029)", "ui.15(19060)"};
  EXPECT_EQ(host.calls, expected);
  EXPECT_EQ(views.record.calls,
            (std::vector<std::string>{"create", "status panes", "menu state"}));
  EXPECT_EQ(control->ViewHost().Menu(), host.menuHandle);
  EXPECT_EQ(control->ViewHost().DeleteCommand(), 29025);
  EXPECT_EQ(control->ViewHost().SelectAllCommand(), 29027);
  EXPECT_EQ(GetHostColor(1), 0x000A0B01u);
  EXPECT_EQ(GetHostColor(11), 0x000A0B0Bu);
}

// The keys 19010 through 19060 translated during creation become menu ids 29010 through 29060. The
// menu sees them in that order, and every item except 29029 is grayed.
TEST_F(ControlTest, ViewShownMenuStateLeavesOnly19029Enabled) {
  control->SetClientSite(&host.site);
  ASSERT_EQ(Create(), com::S_OK);
  const std::vector<std::uint32_t> order = {29010, 29011, 29012, 29014, 29015, 29020,
                                            29022, 29023, 29024, 29029, 29060};
  EXPECT_EQ(host.menu.order, order);
  for (const std::uint32_t id : order)
    EXPECT_EQ(host.menu.states[id], id == 29029 ? com::MF_ENABLED : com::MF_GRAYED) << id;
}

// Both the fixture's view record and the host's name are reached through the fixture's `views` and
// `host`.
TEST_F(ControlTest, UserNameFromTheHostReplacesTheBuffer) {
  host.userName = u"Zo\u00EB";
  control->SetClientSite(&host.site);
  ASSERT_EQ(Create(), com::S_OK);
  // The whole name is replaced by the host's, in UTF-8.
  EXPECT_EQ(views.record.userName, "Zo\xC3\xAB");
  EXPECT_TRUE(views.record.refusedName.empty());
}

// Byte counts are in UTF-8, where U+00E9 takes two bytes: 49 of them plus "b" make 99 bytes, and
// 50 of them make 100. A refused name leaves the user name empty and is kept whole in
// `refusedName`.
TEST_F(ControlTest, UserNameLongerThanTheBufferIsRefusedNotCut) {
  // 99 bytes fit; 100 do not, and a name that fits only when cut must not open a library.
  struct Case {
    std::u16string name;
    bool refused;
  };
  const Case cases[] = {{std::u16string(99, u'a'), false},
                        {std::u16string(100, u'a'), true},
                        {std::u16string(49, u'\u00E9') + u"b", false},  // 99 bytes
                        {std::u16string(50, u'\u00E9'), true}};         // 100 bytes
  for (const Case& c : cases) {
    // Each case gets its own host and factory, because the name must be in place before the site
    // is set.
    FakeHost fresh;
    fresh.Wire();
    fresh.userName = c.name;
    FakeViewFactory factory;
    CKavelCtrl* other = new CKavelCtrl(factory);
    other->SetClientSite(&fresh.site);
    ASSERT_EQ(other->CreateControlWindow(kParent, nullptr), com::S_OK);
    EXPECT_EQ(!factory.record.refusedName.empty(), c.refused) << c.name.size();
    if (c.refused) {
      EXPECT_EQ(factory.record.userName, "");
      EXPECT_EQ(factory.record.refusedName.size(), 100u);
    } else {
      EXPECT_EQ(factory.record.userName.size(), 99u);
    }
    // This control is released here, since TearDown only releases the fixture's `control`.
    other->Release();
  }
}

// Two objects are alive after the first site: the control and its sink. The count stays at two
// after the second site, so the first sink is freed rather than kept alongside the new one.
TEST_F(ControlTest, SettingTheSiteTwiceReplacesServiceAndSink) {
  FakeHost second;
  second.Wire();
  control->SetClientSite(&host.site);
  ASSERT_NE(control->Sink(), nullptr);
  EXPECT_EQ(kavel::LiveObjectCount(), 2);  // the control and its sink

  control->SetClientSite(&second.site);
  EXPECT_EQ(control->HostService(), &second.service);
  // The first sink is gone with its references to the first host.
  EXPECT_EQ(kavel::LiveObjectCount(), 2);
  EXPECT_EQ(host.service.refs, 0u);
  EXPECT_EQ(host.application.refs, 0u);
  EXPECT_EQ(host.ui.refs, 0u);

  // Advising happens at window creation, so only the second host gets sinks, and the service sink
  // is the control's own.
  ASSERT_EQ(Create(), com::S_OK);
  EXPECT_TRUE(host.servicePoint.sinks.empty());
  ASSERT_EQ(second.servicePoint.sinks.size(), 1u);
  EXPECT_EQ(second.servicePoint.sinks.begin()->second, SinkIdentity());
  EXPECT_EQ(second.userPoint.sinks.size(), 1u);
  EXPECT_EQ(second.uiPoint.sinks.size(), 1u);
  // The control is cleared before release so that TearDown skips it and the second host can be
  // checked while still in scope.
  control->SetClientSite(nullptr);
  control->Release();
  control = nullptr;
  EXPECT_EQ(second.service.refs, 0u);
}

// Nothing was advised before the window existed, so clearing the site makes no host calls. It only
// moves the state to disconnected.
TEST_F(ControlTest, NullSiteBeforeTheWindowUnadvisesNothing) {
  control->SetClientSite(&host.site);
  host.calls.clear();
  EXPECT_EQ(control->SetClientSite(nullptr), com::S_OK);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(control->State(), ControlState::kDisconnected);
  // The references stay until the control goes.
  EXPECT_EQ(control->HostService(), &host.service);
}

// Each point hands out cookies starting at 1, so each set was advised with cookie 1.
TEST_F(ControlTest, NullSiteWhileRunningUnadvisesEverySet) {
  control->SetClientSite(&host.site);
  ASSERT_EQ(Create(), com::S_OK);
  host.calls.clear();
  control->SetClientSite(nullptr);
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"unadvise service 1", "unadvise user 1", "unadvise ui 1"}));
  EXPECT_TRUE(host.servicePoint.sinks.empty());
  EXPECT_EQ(control->State(), ControlState::kDisconnected);
  // A second clear has no cookies left.
  host.calls.clear();
  control->SetClientSite(nullptr);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(ControlTest, DrawWithAnEmptyInvalidRectangleRecordsTheBounds) {
  control->SetClientSite(&host.site);
  ASSERT_EQ(Create(), com::S_OK);
  EXPECT_EQ(control->Draw(com::Rect{10, 20, 310, 220}, com::Rect{}), com::S_OK);
  EXPECT_EQ(views.record.bounds, (com::Rect{10, 20, 310, 220}));
}

// For each failing call, creation returns that call's HRESULT and the call is the last one in the
// log. Sinks are advised only when the failure comes after "advise service". Clearing the site and
// releasing must still drop every service reference.
TEST_F(ControlTest, FailingHostCallDuringCreationComesBackAsItsResult) {
  // Each failure stops creation at that call; what was done stays done.
  struct Case {
    const char* call;
    const char* lastCall;
    bool advised;
  };
  const Case cases[] = {{"user.8", "user.8", false},
                        {"ui.15(19027)", "ui.15(19027)", false},
                        {"service.19(1)", "service.19(1)", true},
                        {"colors.10(4)", "colors.10(4)", true},
                        {"ui.15(19029)", "ui.15(19029)", true}};
  for (const Case& c : cases) {
    FakeHost fresh;
    fresh.Wire();
    const HRESULT failure = com::MakeHresult(0x80041234);
    fresh.Fail(c.call, failure);
    FakeViewFactory factory;
    CKavelCtrl* other = new CKavelCtrl(factory);
    other->SetClientSite(&fresh.site);
    EXPECT_EQ(other->CreateControlWindow(kParent, nullptr), failure) << c.call;
    EXPECT_EQ(fresh.calls.back(), c.lastCall);
    EXPECT_EQ(fresh.servicePoint.sinks.size(), c.advised ? 1u : 0u) << c.call;
    other->SetClientSite(nullptr);
    other->Release();
    EXPECT_EQ(fresh.service.refs, 0u);
  }
}

// The fake writes the colour before it returns the failure. Index 4 still not matching shows that
// a failed read is not stored. The failure also stops creation before any menu item is set.
TEST_F(ControlTest, ColoursReadBeforeAFailureStay) {
  host.Fail("colors.10(4)", com::E_FAIL);
  control->SetClientSite(&host.site);
  EXPECT_EQ(Create(), com::E_FAIL);
  EXPECT_EQ(GetHostColor(3), 0x000A0B03u);
  EXPECT_NE(GetHostColor(4), 0x000A0B04u);
  EXPECT_TRUE(host.menu.order.empty());
}

// Without a client site there is no host service, and creation fails before any host call.
TEST_F(ControlTest, WindowWithoutAHostServiceFailsWithEPointer) {
  EXPECT_EQ(Create(), com::E_POINTER);
}

TEST_F(ControlTest, BaseWindowFailureGivesNoHostCalls) {
  views.failWindow = true;
  control->SetClientSite(&host.site);
  host.calls.clear();
  EXPECT_EQ(Create(), com::E_FAIL);
  EXPECT_TRUE(host.calls.empty());
}

// Each handled event is recorded as set × 100 + dispid. The expected {1, 16, 105, 203} means
// service dispids 1 and 16, user dispid 5 and ui dispid 3 reached the handler. Service 17 and 0,
// user 6 and ui 4 were dropped, yet Fire still reports S_OK for them.
TEST_F(ControlTest, HostEventsOfKnownDispidsReachTheHandlerOthersAreIgnored) {
  struct Recorder : IHostEventHandler {
    HRESULT OnHostEvent(HostEventSet set, com::DISPID dispid, std::span<com::Variant>) override {
      seen.push_back(static_cast<int>(set) * 100 + dispid);
      return com::S_OK;
    }
    std::vector<int> seen;
  } recorder;
  control->SetClientSite(&host.site);
  ASSERT_EQ(Create(), com::S_OK);
  control->Sink()->SetEventHandler(&recorder);
  const struct {
    FakeHost::Point* point;
    const com::IID* iid;
    com::DISPID dispid;
  } events[] = {{&host.servicePoint, &host::DIID_HostServiceEvents, 1},
                {&host.servicePoint, &host::DIID_HostServiceEvents, 16},
                {&host.servicePoint, &host::DIID_HostServiceEvents, 17},
                {&host.servicePoint, &host::DIID_HostServiceEvents, 0},
                {&host.userPoint, &host::DIID_HostUserEvents, 5},
                {&host.userPoint, &host::DIID_HostUserEvents, 6},
                {&host.uiPoint, &host::DIID_HostUiEvents, 3},
                {&host.uiPoint, &host::DIID_HostUiEvents, 4}};
  for (const auto& event : events)
    EXPECT_EQ(event.point->Fire(*event.iid, event.dispid, {}), com::S_OK);
  EXPECT_EQ(recorder.seen, (std::vector<int>{1, 16, 105, 203}));
}

// The handler's failing CheckHostCall comes back to the firing point as that HRESULT rather than
// S_OK.
TEST_F(ControlTest, HostCallErrorInAnEventHandlerComesBackAsItsResult) {
  struct Failing : IHostEventHandler {
    HRESULT OnHostEvent(HostEventSet, com::DISPID, std::span<com::Variant>) override {
      com::CheckHostCall(com::MakeHresult(0x80045678), "IHostUi");
      return com::S_OK;
    }
  } failing;
  control->SetClientSite(&host.site);
  ASSERT_EQ(Create(), com::S_OK);
  control->Sink()->SetEventHandler(&failing);
  EXPECT_EQ(host.uiPoint.Fire(host::DIID_HostUiEvents, 1, {}), com::MakeHresult(0x80045678));
}

TEST_F(ControlTest, DestroyingTheWindowUnadvisesAndDisconnects) {
  control->SetClientSite(&host.site);
  ASSERT_EQ(Create(), com::S_OK);
  EXPECT_EQ(control->DestroyControlWindow(), com::S_OK);
  EXPECT_TRUE(host.uiPoint.sinks.empty());
  EXPECT_EQ(control->State(), ControlState::kDisconnected);
  EXPECT_EQ(views.record.calls.back(), "window gone");
}

// Even when the view's destruction fails with E_FAIL, the sinks are unadvised and the view records
// "window gone".
TEST_F(ControlTest, FailingHostCallOfTheViewStillTakesTheWindowAndTheConnection) {
  control->SetClientSite(&host.site);
  ASSERT_EQ(Create(), com::S_OK);
  views.record.destroyFailure = com::E_FAIL;
  EXPECT_EQ(control->DestroyControlWindow(), com::E_FAIL);
  EXPECT_TRUE(host.servicePoint.sinks.empty());
  EXPECT_EQ(views.record.calls.back(), "window gone");
}

// Releasing without destroying the window first must still destroy the view and unadvise.
TEST_F(ControlTest, ReleasingARunningControlLetsGoOfEverything) {
  control->SetClientSite(&host.site);
  ASSERT_EQ(Create(), com::S_OK);
  control->Release();
  control = nullptr;
  EXPECT_TRUE(views.record.destroyed);
  EXPECT_TRUE(host.servicePoint.sinks.empty());
}

// With `current` at 1, the text goes through the status bar as pane 1. After `current` is set to
// 0, only the "service.17" check is made and nothing reaches the host.
TEST_F(ControlTest, StatusTextReachesTheHostOnlyWhileTheViewIsCurrent) {
  control->SetClientSite(&host.site);
  ASSERT_EQ(Create(), com::S_OK);
  host.calls.clear();
  control->SetHostStatusText(1, "3 of 7");
  host.current = 0;
  control->SetHostStatusText(0, "HotSync to Update");
  EXPECT_EQ(host.calls,
            (std::vector<std::string>{"service.17", "ui.14", "status.9(1,3 of 7)", "service.17"}));
}

}  // namespace
