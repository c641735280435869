#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHost.h"
#include "FakeView.h"
#include "host/CKavelCtrl.h"
#include "host/ModuleState.h"
#include "tests/view/logic/SongBuilder.h"

namespace {

using com::Bstr;
using com::HRESULT;

int kParentWindow = 0;

// A running control whose view holds a small library; the host's Find events go through the
// sink the way the host fires them.
class FindEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Wire();
    control = new CKavelCtrl(views);
    control->SetClientSite(&host.site);
    ASSERT_EQ(control->CreateControlWindow(&kParentWindow, nullptr), com::S_OK);
    views.record.calls.clear();
    views.record.library = {
        SongBuilder().Device("MP3-a.mp3").Title("Love Me Do"),
        SongBuilder().Device("MP3-b.mp3").Title("Gone").Flags(kSongDeleted),
        SongBuilder().Device("MP3-c.mp3").Album("Caf\xC3\xA9 Love").At("CARD-9", "Nine"),
    };
  }
  void TearDown() override {
    control->Release();
    EXPECT_EQ(kavel::LiveObjectCount(), 0);
  }

  HRESULT Fire(com::DISPID dispid, std::vector<com::Variant> args) {
    return host.servicePoint.Fire(host::DIID_HostServiceEvents, dispid, std::move(args));
  }
  HRESULT Begin(const Bstr& text, std::int32_t matchCase) {
    return Fire(13, {text, matchCase, std::int32_t{0}});
  }

  // What one Find next answered; the out values start as the host's own.
  struct Answer {
    HRESULT result;
    Bstr name = u"host's";
    Bstr location = u"host's";
    std::int32_t position = -7;
    std::int32_t found = -7;
  };
  Answer Next() {
    Answer answer{com::S_OK};
    answer.result = Fire(14, {&answer.name, &answer.location, &answer.position, &answer.found});
    return answer;
  }

  FakeHost host;
  FakeViewFactory views;
  CKavelCtrl* control = nullptr;
};

TEST_F(FindEventsTest, BeginNextAndGoTo) {
  ASSERT_EQ(Begin(u"LOVE", 0), com::S_OK);
  Answer first = Next();
  EXPECT_EQ(first.result, com::S_OK);
  EXPECT_EQ(first.found, 1);
  EXPECT_EQ(first.name, u"Love Me Do");
  EXPECT_EQ(first.location, u"Console");
  EXPECT_EQ(first.position, 0);

  // The deleted song has no position: the album match is the second song.
  const Answer second = Next();
  EXPECT_EQ(second.found, 1);
  EXPECT_EQ(second.name, u"Caf\u00E9 Love");
  EXPECT_EQ(second.position, 1);

  // Past the last song: nothing, the host's out values left alone; then from the top again.
  const Answer none = Next();
  EXPECT_EQ(none.result, com::S_OK);
  EXPECT_EQ(none.found, 0);
  EXPECT_EQ(none.name, u"host's");
  EXPECT_EQ(none.location, u"host's");
  EXPECT_EQ(none.position, -7);
  EXPECT_EQ(Next().position, 0);

  ASSERT_EQ(Fire(15, {std::int32_t{1}, std::int32_t{0}}), com::S_OK);
  EXPECT_EQ(views.record.calls, (std::vector<std::string>{"show found 1"}));
}

TEST_F(FindEventsTest, MatchCaseAndHostTextConvertedToUtf8) {
  ASSERT_EQ(Begin(u"LOVE", 1), com::S_OK);
  EXPECT_EQ(Next().found, 0);
  ASSERT_EQ(Begin(u"caf\u00E9", 0), com::S_OK);
  EXPECT_EQ(Next().position, 1);
  // Only ASCII letters fold: an upper-case E acute does not find a lower-case one.
  ASSERT_EQ(Begin(u"CAF\u00C9", 0), com::S_OK);
  EXPECT_EQ(Next().found, 0);
}

TEST_F(FindEventsTest, ArgumentsOfOtherTypesAnswerTypeMismatchAndChangeNothing) {
  ASSERT_EQ(Begin(u"love", 0), com::S_OK);
  EXPECT_EQ(Fire(13, {std::int32_t{5}, std::int32_t{0}}), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Fire(13, {}), com::DISP_E_TYPEMISMATCH);
  std::int32_t position = 0;
  EXPECT_EQ(Fire(14, {&position}), com::DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Fire(15, {Bstr(u"1")}), com::DISP_E_TYPEMISMATCH);
  EXPECT_TRUE(views.record.calls.empty());
  // The search begun before is still the one that runs, from its start.
  EXPECT_EQ(Next().position, 0);
}

}  // namespace
