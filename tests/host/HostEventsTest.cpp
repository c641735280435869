/*
 * These tests drive the control's handlers for the host's three event sets (service, user and UI).
 * Each event is fired through the fake host's connection point for its set, and the test then
 * checks what the control asked of the host (host.calls and the menu log) and of the fake view
 * (views.record.calls). Every test starts from a control whose window has been created and whose
 * logs have been cleared. Out arguments start at -7, so any 0 or 1 a test reads shows that the
 * handler wrote it. TearDown checks that no module object outlives the control.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "FakeView.h"
#include "grid/HostColors.h"
#include "host/CKavelCtrl.h"
#include "host/HostKeyMessage.h"
#include "host/ModuleState.h"

namespace {

using com::Bstr;
using com::HRESULT;
using com::Variant;

// Only its address is used, as the parent handle; the fake factory returns that same address as
// the control window.
int kParentWindow = 0;

// A running control on the recording host; the events go through the sink the way the host
// fires them. The fake host's command id of a key is the key plus 10000.
class HostEventsTest : public ::testing::Test {
 protected:
  // Order matters here. The host is wired before SetClientSite so the control finds its connection
  // points, and the host colours are reset because they are global and the colour test changes
  // them. Clear runs last so that calls made during creation are not counted.
  void SetUp() override {
    host.Wire();
    ResetHostColors();
    control = new CKavelCtrl(views);
    control->SetClientSite(&host.site);
    ASSERT_EQ(control->CreateControlWindow(&kParentWindow, nullptr), com::S_OK);
    Clear();
  }
  void TearDown() override {
    // Drops the test's only reference. The live-object count then shows whether the control and
    // anything it created were freed.
    control->Release();
    EXPECT_EQ(kavel::LiveObjectCount(), 0);
  }

  // Leaves host.current and the view's answer fields alone, so the settings a test made before
  // calling it still hold.
  void Clear() {
    host.calls.clear();
    host.menu.order.clear();
    host.menu.states.clear();
    views.record.calls.clear();
  }
  // Service, User and Ui each fire on their own connection point with that set's interface id; the
  // dispid chooses the event within the set.
  HRESULT Service(com::DISPID dispid, std::vector<Variant> args) {
    return host.servicePoint.Fire(host::DIID_HostServiceEvents, dispid, std::move(args));
  }
  HRESULT User(com::DISPID dispid, std::vector<Variant> args) {
    return host.userPoint.Fire(host::DIID_HostUserEvents, dispid, std::move(args));
  }
  HRESULT Ui(com::DISPID dispid, std::vector<Variant> args) {
    return host.uiPoint.Fire(host::DIID_HostUiEvents, dispid, std::move(args));
  }
  // Service event 10 with a key message; the handled flag starts as the host's own.
  std::int32_t Key(std::int32_t message, std::int32_t key) {
    std::int32_t handled = -7;
    // The message and key go in the second and third places, four zeros follow, and the handled
    // flag is passed last by pointer.
    EXPECT_EQ(Service(10, {Variant{}, message, key, std::int32_t{0}, std::int32_t{0},
                           std::int32_t{0}, std::int32_t{0}, &handled}),
              com::S_OK);
    return handled;
  }

  FakeHost host;
  FakeViewFactory views;
  CKavelCtrl* control = nullptr;
};

// Only flag 1 counts as shown; 0, 2 and -1 leave the menu, the host and the view alone, and the
// pending "Bob" is not applied.
TEST_F(HostEventsTest, ViewShownWithFlagZeroChangesNothing) {
  views.record.pendingName = "Bob";
  for (const std::int32_t flag : {0, 2, -1}) EXPECT_EQ(Service(1, {flag}), com::S_OK);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(host.menu.order.empty());
  EXPECT_TRUE(views.record.calls.empty());
  EXPECT_EQ(views.record.userName, "Alice");
}

TEST_F(HostEventsTest, ViewShownSetsTheMenuPairsKeysAndUpdatesTheView) {
  // With the host's command id of a key being the key plus 10000, 29029 and 29060 are the menu
  // entries of keys 19029 and 19060; eleven entries are set in all.
  EXPECT_EQ(Service(1, {std::int32_t{1}}), com::S_OK);
  EXPECT_EQ(host.menu.states[29029], com::MF_ENABLED);
  EXPECT_EQ(host.menu.states[29060], com::MF_GRAYED);
  EXPECT_EQ(host.menu.order.size(), 11u);
  EXPECT_EQ(host.calls.back(), "ui.13(18002,19022)");
  // No pending user: no reload.
  EXPECT_EQ(views.record.calls, (std::vector<std::string>{"status panes", "menu state"}));
}

// host.current 0 makes the control treat its view as not current, so each switch only replaces the
// pending name. The host's UTF-16 name arrives as UTF-8 bytes.
TEST_F(HostEventsTest, UserSwitchWhileNotCurrentOnlyRecordsThePendingNameLastOneWins) {
  host.current = 0;
  EXPECT_EQ(User(1, {Bstr(u"Alice"), Bstr(u"Bob")}), com::S_OK);
  EXPECT_EQ(User(1, {Bstr(u"Alice"), Bstr(u"Zo\u00EB")}), com::S_OK);
  EXPECT_TRUE(views.record.calls.empty());
  EXPECT_EQ(views.record.userName, "Alice");
  EXPECT_EQ(views.record.pendingName, "Zo\xC3\xAB");

  // Once current again, the first showing applies the last pending name.
  host.current = 1;
  EXPECT_EQ(Service(1, {std::int32_t{1}}), com::S_OK);
  EXPECT_EQ(views.record.calls.back(), "reload shown Zo\xC3\xAB");
  EXPECT_EQ(views.record.userName, "Zo\xC3\xAB");
  // The pending name is cleared, and a second showing reloads nothing.
  EXPECT_EQ(views.record.pendingName, "");
  views.record.calls.clear();
  EXPECT_EQ(Service(1, {std::int32_t{1}}), com::S_OK);
  EXPECT_EQ(views.record.calls, (std::vector<std::string>{"status panes", "menu state"}));
}

// First part: the pending name goes Bob, then Alice; the switch to Carol while current happens at
// once and empties it, so the showing keeps Carol. Second part: the pending name goes Dan, then
// Carol, which equals the current name, so the showing drops it without reloading.
TEST_F(HostEventsTest, SettingTheCurrentNameClearsThePendingOne) {
  const auto pendingCleared = [this] {
    return views.record.pendingName.empty();
  };
  // Away and back while hidden, then a switch while current: the view stays on the new user.
  host.current = 0;
  EXPECT_EQ(User(1, {Bstr(u"Alice"), Bstr(u"Bob")}), com::S_OK);
  EXPECT_EQ(User(1, {Bstr(u"Bob"), Bstr(u"Alice")}), com::S_OK);
  host.current = 1;
  EXPECT_EQ(User(1, {Bstr(u"Alice"), Bstr(u"Carol")}), com::S_OK);
  EXPECT_EQ(views.record.userName, "Carol");
  EXPECT_TRUE(pendingCleared());
  EXPECT_EQ(Service(1, {std::int32_t{1}}), com::S_OK);
  EXPECT_EQ(views.record.userName, "Carol");

  // Away and back while hidden, then shown: nothing reloads and nothing stays pending.
  host.current = 0;
  EXPECT_EQ(User(1, {Bstr(u"Carol"), Bstr(u"Dan")}), com::S_OK);
  EXPECT_EQ(User(1, {Bstr(u"Dan"), Bstr(u"Carol")}), com::S_OK);
  host.current = 1;
  views.record.calls.clear();
  EXPECT_EQ(Service(1, {std::int32_t{1}}), com::S_OK);
  EXPECT_EQ(views.record.calls, (std::vector<std::string>{"status panes", "menu state"}));
  EXPECT_TRUE(pendingCleared());
}

// The pending Alice equals the current Alice, so the showing clears it and no "reload shown" entry
// appears.
TEST_F(HostEventsTest, PendingNameEqualToTheCurrentOneDoesNotReload) {
  host.current = 0;
  EXPECT_EQ(User(1, {Bstr(u"Carol"), Bstr(u"Alice")}), com::S_OK);
  EXPECT_EQ(views.record.pendingName, "Alice");
  host.current = 1;
  EXPECT_EQ(Service(1, {std::int32_t{1}}), com::S_OK);
  EXPECT_EQ(views.record.calls, (std::vector<std::string>{"status panes", "menu state"}));
}

// A switch to the same name makes no host call at all. A real switch makes one service call and
// the view switches at once, leaving nothing pending.
TEST_F(HostEventsTest, UserSwitchWhileCurrentSwitchesAtOnceTheSameNameDoesNothing) {
  EXPECT_EQ(User(1, {Bstr(u"Bob"), Bstr(u"Bob")}), com::S_OK);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(User(1, {Bstr(u"Alice"), Bstr(u"Bob")}), com::S_OK);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"service.17"}));
  EXPECT_EQ(views.record.calls, (std::vector<std::string>{"switch Bob"}));
  EXPECT_EQ(views.record.pendingName, "");
}

// With guard 0 the switch is deferred. A showing while the guard is still 0 keeps the pending
// name, and the first showing after the guard returns to 1 reloads.
TEST_F(HostEventsTest, UserSwitchWhileTheViewIsBusyWaitsForTheNextShowing) {
  views.record.guard = 0;
  EXPECT_EQ(User(1, {Bstr(u"Alice"), Bstr(u"Bob")}), com::S_OK);
  EXPECT_EQ(views.record.userName, "Alice");
  EXPECT_EQ(views.record.pendingName, "Bob");
  // Still busy when shown: the library stays.
  EXPECT_EQ(Service(1, {std::int32_t{1}}), com::S_OK);
  EXPECT_EQ(views.record.userName, "Alice");
  views.record.guard = 1;
  EXPECT_EQ(Service(1, {std::int32_t{1}}), com::S_OK);
  EXPECT_EQ(views.record.calls.back(), "reload shown Bob");
}

// The refused name is passed to the view whole, all 100 characters, and neither the current nor
// the pending name changes.
TEST_F(HostEventsTest, UserNameLongerThanTheBufferIsRefused) {
  EXPECT_EQ(User(1, {Bstr(u"Alice"), Bstr(100, u'a')}), com::S_OK);
  EXPECT_EQ(views.record.refusedName, std::string(100, 'a'));
  EXPECT_EQ(views.record.userName, "Alice");
  EXPECT_EQ(views.record.pendingName, "");
}

// For every command the handled flag comes back 0; only the view calls differ. 29025 removes and
// then focuses the grid when rows are selected, and only focuses it when none are. 29027 selects
// all, and 29029 does nothing.
TEST_F(HostEventsTest, RunningAHostCommandAlwaysAnswersZero) {
  struct Case {
    std::int32_t command;
    bool selection;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {29025, true, {"remove", "focus grid"}},
      {29025, false, {"focus grid"}},
      {29027, false, {"select all"}},
      {29029, true, {}},
  };
  for (const Case& c : cases) {
    Clear();
    views.record.hasSelection = c.selection;
    std::int32_t handled = -7;
    EXPECT_EQ(Service(4, {c.command, &handled}), com::S_OK);
    EXPECT_EQ(handled, 0) << c.command;
    EXPECT_EQ(views.record.calls, c.calls) << c.command;
    // Both comparisons are made, each key translated at that moment.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ui.15(19025)", "ui.15(19027)"}));
  }
}

// Seven keys answer handled 1, and of those only 19029 answers enabled 1. Unhandled keys leave
// enabled at -7. Ending the in-place edit does not depend on handled: 19051 is handled and ends
// it, while 19012, 19027 and 18005 are unhandled and still end it.
TEST_F(HostEventsTest, CommandStateIsHandledForSevenKeysEnabledOnlyFor19029) {
  struct Case {
    std::int32_t key;
    std::int32_t handled;
    std::int32_t enabled;
    bool endsEdit;
  };
  const Case cases[] = {
      {19015, 1, 0, false}, {19014, 1, 0, false}, {19011, 1, 0, false},  {19029, 1, 1, false},
      {19051, 1, 0, true},  {19052, 1, 0, false}, {19053, 1, 0, false},  {19012, 0, -7, true},
      {19027, 0, -7, true}, {18005, 0, -7, true}, {19025, 0, -7, false}, {12345, 0, -7, false},
  };
  for (const Case& c : cases) {
    views.record.calls.clear();
    std::int32_t handled = -7;
    std::int32_t enabled = -7;
    // Each case passes key plus 10000, the fake host's command id for that key, as the event's
    // first argument.
    EXPECT_EQ(Service(5, {c.key + 10000, &handled, &enabled, std::int32_t{0}, std::int32_t{0}}),
              com::S_OK);
    EXPECT_EQ(handled, c.handled) << c.key;
    EXPECT_EQ(enabled, c.enabled) << c.key;
    EXPECT_EQ(views.record.calls.size(), c.endsEdit ? 1u : 0u) << c.key;
  }
}

// A key-down of Tab or Enter is handed to the dialog navigation, and handled follows what the
// navigation answers. The character messages of Tab and Enter are handled with no view call.
// Key-ups, system key-downs and other letters are left unhandled.
TEST_F(HostEventsTest, TabAndEnterGoThroughTheDialogNavigationTheirCharactersAreSwallowed) {
  using namespace hostkeys;
  struct Case {
    std::int32_t message;
    std::int32_t key;
    bool takes;
    std::int32_t handled;
  };
  const Case cases[] = {
      {WM_KEYDOWN, VK_TAB, true, 1},    {WM_KEYDOWN, VK_RETURN, true, 1},
      {WM_KEYDOWN, VK_TAB, false, 0},   {WM_CHAR, VK_TAB, false, 1},
      {WM_CHAR, VK_RETURN, false, 1},   {WM_KEYUP, VK_RETURN, true, 0},
      {WM_SYSKEYDOWN, VK_TAB, true, 0}, {WM_KEYDOWN, 'A', true, 0},
      {WM_KEYDOWN, 'O', true, 0},       {WM_CHAR, 'O', true, 0},
  };
  for (const Case& c : cases) {
    views.record.calls.clear();
    views.record.takesNavigation = c.takes;
    EXPECT_EQ(Key(c.message, c.key), c.handled) << c.message << " " << c.key;
    // Only a WM_KEYDOWN of Tab or Return may make a view call.
    const bool navigated = c.message == WM_KEYDOWN && (c.key == VK_TAB || c.key == VK_RETURN);
    EXPECT_EQ(views.record.calls.size(), navigated ? 1u : 0u) << c.message << " " << c.key;
  }
}

// Both a plain and an Alt release of O or R count as handled. R with no selected rows is still
// handled but removes nothing, and the key-down of F1 shows help while its key-up is not handled.
TEST_F(HostEventsTest, ReleasingOOrRRunsAddSongOrRemoveWithOrWithoutAlt) {
  using namespace hostkeys;
  struct Case {
    std::int32_t message;
    std::int32_t key;
    bool selection;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {WM_SYSKEYUP, 'O', false, {"add songs"}},
      {WM_KEYUP, 'O', false, {"add songs"}},
      {WM_KEYUP, 'R', true, {"remove"}},
      {WM_SYSKEYUP, 'R', true, {"remove"}},
      {WM_KEYUP, 'R', false, {}},
      {WM_KEYDOWN, VK_F1, false, {"help"}},
  };
  for (const Case& c : cases) {
    views.record.calls.clear();
    views.record.hasSelection = c.selection;
    EXPECT_EQ(Key(c.message, c.key), 1) << c.message << " " << c.key;
    EXPECT_EQ(views.record.calls, c.calls) << c.message << " " << c.key;
  }
  EXPECT_EQ(Key(WM_KEYUP, VK_F1), 0);
}

// Events 2, 3 and 4 act only when the name equals the current one exactly; "Bob" and the
// lower-case "alice" are ignored. Event 2 releases the library, event 3 reloads it and clears the
// changed flag, and event 4 reloads it.
TEST_F(HostEventsTest, LibraryBracketsOnlyForTheCurrentUser) {
  EXPECT_EQ(User(2, {Bstr(u"Bob")}), com::S_OK);
  EXPECT_EQ(User(3, {Bstr(u"alice")}), com::S_OK);
  EXPECT_TRUE(views.record.calls.empty());
  EXPECT_EQ(User(2, {Bstr(u"Alice")}), com::S_OK);
  EXPECT_EQ(User(3, {Bstr(u"Alice")}), com::S_OK);
  EXPECT_EQ(User(4, {Bstr(u"Alice")}), com::S_OK);
  EXPECT_EQ(views.record.calls,
            (std::vector<std::string>{"release", "reload, clear changed", "reload"}));
}

// The guard flag, 1 or 0, is copied unchanged into the out argument.
TEST_F(HostEventsTest, UserEventFiveAnswersTheGuardFlag) {
  for (const int guard : {1, 0}) {
    views.record.guard = guard;
    std::int32_t answer = -7;
    EXPECT_EQ(User(5, {Bstr(u"Alice"), &answer, std::int32_t{0}}), com::S_OK);
    EXPECT_EQ(answer, guard);
  }
}

// UI event 1 reads the colours in a single host call for eleven entries, stores what the fake host
// answers for entry 3, and then has the view repaint.
TEST_F(HostEventsTest, ColourChangeReadsElevenColoursAndRepaints) {
  SetHostColor(3, 0);
  EXPECT_EQ(Ui(1, {std::int32_t{0}}), com::S_OK);
  EXPECT_EQ(GetHostColor(3), 0x000A0B03u);
  EXPECT_EQ(host.calls.back(), "colors.10(11)");
  EXPECT_EQ(views.record.calls, (std::vector<std::string>{"repaint"}));
}

// The panes are cleared whatever the host reports, but the four commands reach the menu only while
// the control is current; 29051 comes back enabled.
TEST_F(HostEventsTest, UiEventTwoClearsThePanesAndOffersFourCommandsOnlyWhileCurrent) {
  host.current = 0;
  EXPECT_EQ(Ui(2, {std::int32_t{0}, std::int32_t{0}}), com::S_OK);
  EXPECT_EQ(views.record.calls, (std::vector<std::string>{"clear panes"}));
  EXPECT_TRUE(host.menu.order.empty());
  host.current = 1;
  EXPECT_EQ(Ui(2, {std::int32_t{0}, std::int32_t{0}}), com::S_OK);
  EXPECT_EQ(host.menu.order, (std::vector<std::uint32_t>{29010, 29051, 29052, 29053}));
  EXPECT_EQ(host.menu.states[29051], com::MF_ENABLED);
}

// Events 6, 8 and 9 all write 0 to their out arguments, and between them they end the in-place
// edit exactly once. Arguments of the wrong type or count answer DISP_E_TYPEMISMATCH and make no
// further view call.
TEST_F(HostEventsTest, OutValuesOfTheOtherEventsAreZeroArgumentsOfOtherTypesAreRefused) {
  std::int32_t out6 = -7, out8 = -7, out9 = -7;
  EXPECT_EQ(Service(6, {std::int32_t{0}, &out6, std::int32_t{0}}), com::S_OK);
  EXPECT_EQ(Service(8, {&out8}), com::S_OK);
  EXPECT_EQ(Service(9, {std::int32_t{0}, &out9}), com::S_OK);
  EXPECT_EQ(out6 + out8 + out9, 0);
  EXPECT_EQ(views.record.calls, (std::vector<std::string>{"end edit"}));
  EXPECT_EQ(Service(1, {Bstr(u"1")}), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Service(4, {std::int32_t{29027}}), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(User(1, {Bstr(u"Alice")}), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(User(5, {Bstr(u"Alice"), std::int32_t{0}}), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(views.record.calls.size(), 1u);
}

// The first key translation fails, so its HRESULT comes back from the fire and the selected rows
// are never removed; handled already reads 0.
TEST_F(HostEventsTest, HostCallFailingInAHandlerEndsItThere) {
  host.Fail("ui.15(19025)", com::E_FAIL);
  views.record.hasSelection = true;
  std::int32_t handled = -7;
  EXPECT_EQ(Service(4, {std::int32_t{29025}, &handled}), com::E_FAIL);
  EXPECT_EQ(handled, 0);
  EXPECT_TRUE(views.record.calls.empty());
}

}  // namespace
