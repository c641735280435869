// Feeds arbitrary users.ini files to the host's user calls. Whatever the file holds, the answers
// fit the buffers they were given, a directory is one safe folder name, and the file is unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/support/ScratchHome.h"
#include "platform/HostUsers.h"

namespace {

// The user calls look at this many users at most: a file may declare thousands.
constexpr int kUsersLooked = 16;

// A call that fills a buffer must leave a terminated text in it, or say how much it needs.
template <typename Call>
void CheckFill(Call call, bool directory) {
  for (const int capacity : {1, 8, 4096}) {
    std::string buffer(static_cast<std::size_t>(capacity) + 1, '\x7F');
    int size = capacity;
    const int result = call(buffer.data(), &size);
    if (buffer[static_cast<std::size_t>(capacity)] != '\x7F') std::abort();  // wrote past the end
    if (result == hostusers::kBufferTooSmall && size <= capacity) std::abort();
    if (result != 0) continue;
    const std::size_t length = std::strlen(buffer.data());
    if (static_cast<int>(length) + 1 != size || size > capacity) std::abort();
    if (directory) {
      const std::string name(buffer.data(), length);
      if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        std::abort();  // a way out of the core directory
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& home = fuzzsupport::ScratchHome();
  const std::string path = home + "/users.ini";
  fuzzsupport::WriteWhole(path, data, size);

  const int count = hostusers::GetUserCount();
  if (count < 0) std::abort();
  for (int index = 0; index < count && index < kUsersLooked; ++index) {
    std::uint32_t id = 0;
    if (hostusers::GetUserIdAt(index, &id) != 0) std::abort();  // every counted user has an ID
    CheckFill([id](char* buffer, int* length) { return hostusers::GetUserName(id, buffer, length); },
              false);
    CheckFill(
        [id](char* buffer, int* length) { return hostusers::GetUserDirectory(id, buffer, length); },
        true);
  }
  std::uint32_t id = 0;
  if (hostusers::GetUserIdAt(count, &id) == 0) std::abort();

  const std::string after = fuzzsupport::ReadWhole(path);
  if (after.size() != size || std::memcmp(after.data(), data, size) != 0) std::abort();
  return 0;
}
