// Feeds arbitrary library files to the store in a library folder of its own: open, load, save,
// then open and load again. The records saved are the records loaded back, a file the store
// refuses or only reads is left as it was, and a save keeps the bytes after the last record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/ScratchHome.h"
#include "platform/DesktopHome.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"

namespace {

const std::string& LibraryFolder() {
  static const std::string folder = [] {
    const std::string login = platform::LoginName();
    const std::string path =
        fuzzsupport::ScratchHome() + "/core/" + login + "/" + kLibraryFolderName;
    if (platform::CreateFolders(path) != 0) std::abort();
    return path;
  }();
  return folder;
}

std::string Bytes(const SongRecord& record) {
  // The records have no padding of their own (checked in SongRecord.h): bytes compare fields.
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// The songs in their order, and every record, hidden ones included, in any order: a renumbering
// at load leaves hidden records where they were, and the next load sorts them by their keys.
bool SameRecords(const RecordArray& a, const RecordArray& b) {
  std::vector<std::string> liveA, liveB, allA, allB;
  for (const SongRecord& record : a) (IsLive(record) ? liveA : allA).push_back(Bytes(record));
  for (const SongRecord& record : b) (IsLive(record) ? liveB : allB).push_back(Bytes(record));
  std::sort(allA.begin(), allA.end());
  std::sort(allB.begin(), allB.end());
  return liveA == liveB && allA == allB;
}

// Puts the first song back as it is, so that the save encodes every record; false when the
// library has no song.
bool TouchFirstSong(CPlaylistDB& db) {
  SongRecord first;
  if (db.GetCount() <= 0) return false;
  if (db.GetRecord(0, &first) != kDbOk || db.PutRecord(0, first) != kDbOk) std::abort();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = LibraryFolder();
  fuzzsupport::ClearFolder(folder);
  const std::string path = folder + "/" + kLibraryFileName;
  fuzzsupport::WriteWhole(path, data, size);
  const std::string input(reinterpret_cast<const char*>(data), size);

  const std::string user = platform::LoginName();
  RecordArray saved;
  // A library without songs gets one first and is saved; its label is refreshed only by the next
  // load, so the round trip starts from there.
  for (int pass = 0; saved.empty(); ++pass) {
    CPlaylistDB db(user);
    if (db.Open() != kDbOk) {
      if (pass > 0 || fuzzsupport::ReadWhole(path) != input)
        std::abort();  // a refused file is kept
      return 0;
    }
    // Opening may give a short file a header or convert an old one; loading changes nothing.
    const std::string opened = fuzzsupport::ReadWhole(path);
    const int loaded = db.Load();
    if (fuzzsupport::ReadWhole(path) != opened) std::abort();
    if (loaded != kDbOk) {
      if (pass > 0) std::abort();
      return 0;
    }
    const bool touched = TouchFirstSong(db);
    if (!touched) {
      if (pass > 0) std::abort();
      SongRecord song{};
      std::strcpy(song.deviceFileName, "probe.mp3");
      if (db.InsertRecord(song) != kDbOk) return 0;
    }
    const RecordArray records = db.Records();
    const std::string before = fuzzsupport::ReadWhole(path);
    if (db.Save() != kDbOk) std::abort();
    // The file is never shortened: what lay after the last record is still there.
    const std::size_t end = kHeaderSize + records.size() * kRecordSize;
    const std::string after = fuzzsupport::ReadWhole(path);
    if (after.size() < end) std::abort();
    if (before.size() > end && after.compare(end, std::string::npos, before, end) != 0)
      std::abort();
    if (touched) saved = records;
  }

  CPlaylistDB again(user);
  if (again.Open() != kDbOk || again.Load() != kDbOk) std::abort();
  if (!SameRecords(again.Records(), saved)) std::abort();
  return 0;
}
