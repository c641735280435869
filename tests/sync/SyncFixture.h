/*
 * Test base for sync tests. It lays out a device folder with console/ and slotN/ and a music/
 * folder of source files, all under the test home. It writes library files with falling keys and
 * runs RunSync in-process with no lock wait. Storage path helpers end in '/', so callers append
 * file names directly.
 */
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/store/LibraryFixture.h"
#include "sync/DeviceFolder.h"
#include "sync/SyncRun.h"

// The user "Tester" of LibraryTest, a device folder beside the library and the songs' files.
class SyncTest : public LibraryTest {
 protected:
  std::string DeviceRoot() const { return m_home.Path() + "/device"; }
  std::string Console() const { return DeviceRoot() + "/console/"; }
  std::string Slot(int slot) const { return DeviceRoot() + "/slot" + std::to_string(slot) + "/"; }
  std::string Music() const { return m_home.Path() + "/music/"; }

  void InsertCard(int slot, const std::string& id, const std::string& label,
                  std::optional<std::uint64_t> capacity = std::nullopt, bool readOnly = false) {
    std::string why;
    // A failed insertion fails the test and prints the reason DeviceFolder gave.
    ASSERT_EQ(devicesync::DeviceFolder(DeviceRoot())
                  .InsertCard(slot, {id, label, capacity, readOnly}, why),
              0)
        << why;
  }

  // A source file of the given bytes under music/.
  std::string SourceFile(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(Music());
    WriteText(Music() + name, bytes);
    // Returns the absolute path, ready to store as a sourcePath. Writing the same name again
    // replaces its bytes.
    return Music() + name;
  }

  static SongRecord Record(const std::string& name, const std::string& cardId,
                           std::uint32_t syncState, std::uint16_t flags,
                           const std::string& source = {}, const std::string& label = {}) {
    // Song sets the name and sync state; change flags, location and source are filled in after.
    SongRecord record = Song(name, 0, syncState);
    record.changeFlags = flags;
    SetLocation(record, cardId, label);
    // An empty source leaves sourcePath empty, as the tests do for records with no file to copy.
    text::CopyToArea(record.sourcePath, source);
    return record;
  }

  // The records in the order given, with falling keys, as a file another program wrote.
  void WriteRecords(std::vector<SongRecord> records) {
    // Keys fall from n × 0x10000 to 0x10000, so the first record is on top. Three records get
    // 196608, 131072 and 65536.
    std::uint32_t key = static_cast<std::uint32_t>(records.size()) * 0x10000;
    for (SongRecord& record : records) {
      record.orderKey = key;
      key -= 0x10000;
    }
    WriteLibrary(records);
  }

  devicesync::SyncReport Sync(const devicesync::SyncHook& hook = {}) {
    devicesync::SyncRequest request;
    request.userName = "Tester";
    request.deviceRoot = DeviceRoot();
    // No waiting on the device lock, so a held lock gives kDeviceBusy at once.
    request.lockWait = std::chrono::milliseconds(0);
    request.hook = hook;
    return devicesync::RunSync(request);
  }

  // Every record of the library on disk, in store order.
  RecordArray Records() {
    CPlaylistDB db("Tester");
    EXPECT_EQ(OpenLoad(db), kDbOk);
    // A failed open or load is reported, but whatever Records() holds is still returned.
    return db.Records();
  }
  // The pointer points into the array passed in, so it is valid only while that array lives. It is
  // nullptr when no record has the name.
  const SongRecord* Find(const RecordArray& records, const std::string& name) {
    for (const SongRecord& record : records)
      if (text::AreaText(record.deviceFileName) == name) return &record;
    return nullptr;
  }

  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static bool Exists(const std::string& path) {
    // symlink_status does not follow links, so a link counts as existing even when its target is
    // missing.
    return std::filesystem::exists(std::filesystem::symlink_status(path));
  }
};
