/*
 * Tests the connection point list and the menu handle table. Sinks are advised and get cookies
 * that start at 1 and are never reused, and the list holds one reference per connection. Fire
 * calls Invoke on every connected sink, while Unadvise and Clear release references. Advise
 * refuses a sink that lacks the event interface, and FindConnectionPointIn hands out a point only
 * for an interface one of its lists carries. Menu handles map numbers to IMenu objects until they
 * are unregistered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/com/ConnectionPoint.h"
#include "platform/com/MenuHandles.h"

namespace {

constexpr com::IID kEvents{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};

// A sink of kEvents that records the DISPIDs and the first integer argument it gets.
class Sink final : public com::IDispatch {
 public:
  // Counts the reference taken through the event interface; after Advise a.refs is 1, so the list
  // keeps exactly one reference per connection.
  com::HRESULT QueryInterface(const com::IID& iid, void** out) override {
    *out = nullptr;
    if (iid != com::IID_IUnknown && iid != kEvents) return com::E_NOINTERFACE;
    *out = static_cast<com::IDispatch*>(this);
    ++refs;
    return com::S_OK;
  }
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }
  // Writes 7 through an int32 pointer in the first argument, which shows that arguments passed by
  // pointer reach the sink.
  com::HRESULT Invoke(com::DISPID dispid, std::span<com::Variant> arguments) override {
    seen.push_back(dispid);
    if (!arguments.empty())
      if (auto* out = std::get_if<std::int32_t*>(&arguments[0])) **out = 7;
    return com::S_OK;
  }
  std::vector<com::DISPID> seen;
  std::uint32_t refs = 0;
};

// Offers no interface at all, and its reference counts are constant because it lives on the stack.
class NotASink final : public com::IUnknown {
 public:
  com::HRESULT QueryInterface(const com::IID&, void** out) override {
    *out = nullptr;
    return com::E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
};

TEST(ConnectionPointTest, AdviseUnadviseWithCookiesNeverReused) {
  com::ConnectionPointList list(kEvents);
  Sink a, b;
  std::uint32_t first = 0, second = 0, third = 0;
  ASSERT_EQ(list.Advise(&a, &first), com::S_OK);
  ASSERT_EQ(list.Advise(&b, &second), com::S_OK);
  // Cookies count up from 1, so 0 is never a valid cookie.
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 2u);
  EXPECT_EQ(a.refs, 1u);

  std::int32_t out = 0;
  std::vector<com::Variant> arguments{&out};
  list.Fire(4, arguments);
  EXPECT_EQ(a.seen, std::vector<com::DISPID>{4});
  EXPECT_EQ(out, 7);

  EXPECT_EQ(list.Unadvise(first), com::S_OK);
  EXPECT_EQ(a.refs, 0u);
  EXPECT_EQ(list.Unadvise(first), com::CONNECT_E_NOCONNECTION);
  EXPECT_EQ(list.Unadvise(0), com::CONNECT_E_NOCONNECTION);
  ASSERT_EQ(list.Advise(&a, &third), com::S_OK);
  // The freed cookie 1 is not handed out again; the next cookie is 3.
  EXPECT_EQ(third, 3u);
  // An empty argument list is allowed; Sink checks for it before reading the first argument.
  list.Fire(5, {});
  EXPECT_EQ(a.seen, (std::vector<com::DISPID>{4, 5}));
  EXPECT_EQ(b.seen, (std::vector<com::DISPID>{4, 5}));
  list.Clear();
  EXPECT_EQ(a.refs, 0u);
  EXPECT_EQ(b.refs, 0u);
}

TEST(ConnectionPointTest, SinkWithoutTheEventInterfaceCannotConnect) {
  com::ConnectionPointList list(kEvents);
  NotASink other;
  // The cookie starts at 9 so the test can see that a failed Advise resets it to 0.
  std::uint32_t cookie = 9;
  EXPECT_EQ(list.Advise(&other, &cookie), com::CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(list.Advise(nullptr, &cookie), com::E_POINTER);
  EXPECT_EQ(list.Count(), 0u);
}

TEST(ConnectionPointTest, FindConnectionPointOnlyForItsInterfaces) {
  com::ConnectionPointList list(kEvents);
  NotASink owner;
  com::ConnectionPointList* const lists[] = {&list};
  com::IConnectionPoint* point = nullptr;
  // Although the sinks are IDispatch objects, only the interface a list was built for (kEvents)
  // finds a point.
  EXPECT_EQ(com::FindConnectionPointIn(&owner, lists, com::IID_IDispatch, &point),
            com::CONNECT_E_NOCONNECTION);
  EXPECT_EQ(point, nullptr);
  ASSERT_EQ(com::FindConnectionPointIn(&owner, lists, kEvents, &point), com::S_OK);
  Sink sink;
  std::uint32_t cookie = 0;
  // Advising through the found point adds to the same list, which is why Count becomes 1.
  EXPECT_EQ(point->Advise(&sink, &cookie), com::S_OK);
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(point->Unadvise(cookie), com::S_OK);
  // The found point carries a reference the caller must release.
  point->Release();
}

class Menu final : public com::IMenu {
 public:
  // Returns the previous flags for item 40 and -1 for any other id.
  int EnableItem(std::uint32_t id, std::uint32_t flags) override {
    if (id != 40) return -1;
    const int previous = static_cast<int>(m_flags);
    m_flags = flags;
    return previous;
  }

 private:
  std::uint32_t m_flags = com::MF_ENABLED;
};

TEST(MenuHandlesTest, ItemsByCommandThroughTheHandle) {
  Menu menu;
  const std::uint32_t handle = com::RegisterMenu(&menu);
  EXPECT_NE(handle, 0u);
  // The first call returns 0, the initial MF_ENABLED, and the second returns 1, the MF_GRAYED
  // stored by the first.
  EXPECT_EQ(com::EnableMenuItem(handle, 40, com::MF_GRAYED), 0);
  EXPECT_EQ(com::EnableMenuItem(handle, 40, com::MF_ENABLED), 1);
  EXPECT_EQ(com::EnableMenuItem(handle, 41, com::MF_GRAYED), -1);
  com::UnregisterMenu(handle);
  // After unregistering, the handle no longer reaches the menu, and handle 0 never does.
  EXPECT_EQ(com::EnableMenuItem(handle, 40, com::MF_GRAYED), -1);
  EXPECT_EQ(com::EnableMenuItem(0, 40, com::MF_GRAYED), -1);
}

}  // namespace
