#pragma once
// What the benchmarks share: a desktop home of their own, and library files written directly
// rather than through the store, so that making them costs little and measures nothing.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "store/Location.h"
#include "store/RecordCodec.h"

namespace benchsupport {

// A desktop home in a fresh temporary folder, entered at once and removed with everything in it
// at the end.
class TempDesktopHome {
 public:
  TempDesktopHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ziduz-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    m_path = pattern;
    Enter();
  }
  ~TempDesktopHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempDesktopHome(const TempDesktopHome&) = delete;
  TempDesktopHome& operator=(const TempDesktopHome&) = delete;

  // A program with several homes enters each before it is used.
  void Enter() const { ::setenv("ZIDUZ_DESKTOP_HOME", m_path.c_str(), 1); }
  const std::string& Path() const { return m_path; }

  // The one user, "Bench", whose library folder is made and returned.
  std::string AddBenchUser() const {
    std::ofstream(m_path + "/users.ini") << "[user]\nid = 1\nname = Bench\ndirectory = bench\n";
    const std::string folder = m_path + "/core/bench/Halvane Ziduz/";
    std::filesystem::create_directories(folder);
    return folder;
  }

 private:
  std::string m_path;
};

// The bytes of a library of `songs` songs, each made by `song`; the card "Red card" (C1) is
// known when `withCard`.
inline std::vector<std::byte> LibraryBytes(int songs, bool withCard,
                                           const std::function<SongRecord(int)>& song) {
  PlaylistHeader header{};
  header.headerSize = kHeaderSize;
  header.formatVersion = kFormatVersion;
  header.recordCount = static_cast<std::uint32_t>(songs);
  if (withCard) {
    std::strcpy(header.cardSlots[0].label, "Red card");
    std::strcpy(header.cardSlots[0].cardId, "C1");
  }
  std::vector<std::byte> bytes(kHeaderSize + static_cast<std::size_t>(songs) * kRecordSize);
  EncodeHeader(header, std::span(bytes).first<kHeaderSize>());
  for (int i = 0; i < songs; ++i)
    EncodeRecord(song(i), std::span(bytes)
                              .subspan(kHeaderSize + static_cast<std::size_t>(i) * kRecordSize)
                              .first<kRecordSize>());
  return bytes;
}

// Song `i` as the view's benchmarks show it: an artist, a title of usual length and a duration.
inline SongRecord UsualSong(int i) {
  SongRecord record{};
  record.durationSeconds = 180 + i % 120;
  std::snprintf(record.deviceFileName, sizeof record.deviceFileName, "/MP3/Song %d.mp3", i);
  std::snprintf(record.artist, sizeof record.artist, "Artist %d", i % 97);
  std::snprintf(record.title, sizeof record.title, "A Song Title of Usual Length %d", i);
  return record;
}

// `songs` songs on the handheld, on the console and on the card C1 in turn; no source file
// exists, so the details shown first are the short ones.
inline std::vector<std::byte> HalfOnCardLibrary(int songs) {
  return LibraryBytes(songs, true, [songs](int i) {
    SongRecord record = UsualSong(i);
    record.orderKey = static_cast<std::uint32_t>(songs - i);
    record.syncState = kOnHandheld;
    std::snprintf(record.sourcePath, sizeof record.sourcePath, "/nowhere/Song %d.mp3", i);
    if (i % 2 == 0)
      SetLocation(record, "0", "");
    else
      SetLocation(record, "C1", "Red card");
    return record;
  });
}

inline void WriteBytes(const std::string& path, const std::vector<std::byte>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace benchsupport
