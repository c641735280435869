#pragma once

#include <string>
#include <string_view>

#include "metadata/ScopedMp3Info.h"
#include "tests/metadata/Mp3Bytes.h"
#include "tests/support/TempDesktopHome.h"

// Test files in a temporary folder that goes with the object.
class Mp3TestFiles {
 public:
  std::string Write(std::string_view bytes) {
    const std::string path = m_home.Path() + "/song" + std::to_string(m_count++) + ".mp3";
    mp3bytes::WriteFile(path, bytes);
    return path;
  }
  const std::string& Folder() const { return m_home.Path(); }

 private:
  TempDesktopHome m_home;
  int m_count = 0;
};

// A text of an Mp3Info with its terminating zeros, or "(null)".
inline std::string Bytes(const char* text, std::uint32_t textBytes, std::size_t zeros = 2) {
  return text == nullptr ? std::string("(null)") : std::string(text, textBytes + zeros);
}

inline std::string Str(const char* text) {
  return text == nullptr ? std::string("(null)") : std::string(text);
}

// Ten plain 128 kbit/s frames, so that a tag test has a usable stream behind it.
inline std::string SomeAudio() {
  return mp3bytes::Frames(mp3bytes::FrameSpec{}, 10);
}
