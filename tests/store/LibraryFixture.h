/*
 * Fixture shared by the store tests: a temporary desktop home whose users file maps Tester, id 7,
 * to the directory tester. Helpers build library files byte by byte with the record codec, read
 * and write whole files, and drive a CPlaylistDB through Open, Load or Save, then Close. Folder
 * and LibraryFile always name tester's folder, whatever users.ini says later.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/DesktopHome.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/CardLabelFile.h"
#include "store/Location.h"
#include "store/RecordCodec.h"
#include "tests/support/TempDesktopHome.h"

// A host with one user, "Tester", whose library folder the tests fill with byte-built files.
class LibraryTest : public ::testing::Test {
 protected:
  LibraryTest() {
    WriteText(m_home.Path() + "/users.ini", "[user]\nid = 7\nname = Tester\ndirectory = tester\n");
  }

  // Ends in a slash so file names can be appended directly.
  std::string Folder() const { return m_home.Core() + "/tester/Halvane Ziduz/"; }
  std::string LibraryFile() const { return Folder() + "playlist.dat"; }

  static void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static void WriteBytes(const std::string& path, const std::vector<std::byte>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  // Reads the whole file; a missing file gives an empty vector.
  static std::vector<std::byte> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
  }

  // Creates the library folder so that byte-built files can be put there before Open.
  void MakeFolder() { std::filesystem::create_directories(Folder()); }

  // The record is zeroed first and at most size minus one characters are copied, so both names
  // stay NUL-terminated; the same name serves as device file name and title.
  static SongRecord Song(const std::string& name, std::uint32_t key,
                         std::uint32_t syncState = kPendingCopy) {
    SongRecord record{};
    record.orderKey = key;
    record.syncState = syncState;
    std::strncpy(record.deviceFileName, name.c_str(), sizeof record.deviceFileName - 1);
    std::strncpy(record.title, name.c_str(), sizeof record.title - 1);
    SetLocation(record, "0", "");
    return record;
  }

  // headerSize and formatVersion take the current values, and the count is whatever the caller
  // passes, even one that disagrees with the records.
  static PlaylistHeader Header(std::uint32_t count) {
    PlaylistHeader header{};
    header.headerSize = kHeaderSize;
    header.recordCount = count;
    header.formatVersion = kFormatVersion;
    return header;
  }

  static std::vector<std::byte> FileBytes(const PlaylistHeader& header,
                                          const std::vector<SongRecord>& records) {
    // Records follow the header back to back, with nothing after them.
    std::vector<std::byte> bytes(kHeaderSize + records.size() * kRecordSize);
    EncodeHeader(header, std::span(bytes).first<kHeaderSize>());
    for (std::size_t i = 0; i < records.size(); ++i)
      EncodeRecord(records[i],
                   std::span(bytes).subspan(kHeaderSize + i * kRecordSize).first<kRecordSize>());
    return bytes;
  }

  void WriteLibrary(const std::vector<SongRecord>& records) {
    MakeFolder();
    WriteBytes(LibraryFile(),
               FileBytes(Header(static_cast<std::uint32_t>(records.size())), records));
  }

  // Open, Load and Close, as the view does at start.
  static int OpenLoad(CPlaylistDB& db) {
    // A failed Open returns at once without Close; otherwise Close follows whatever Load or Save
    // gave, releasing the lock so another store in the same test can open.
    if (const int result = db.Open()) return result;
    const int result = db.Load();
    db.Close();
    return result;
  }
  static int OpenSave(CPlaylistDB& db) {
    if (const int result = db.Open()) return result;
    const int result = db.Save();
    db.Close();
    return result;
  }

  // Titles of the live songs by position.
  static std::vector<std::string> Titles(const CPlaylistDB& db) {
    std::vector<std::string> titles;
    // Before any load GetCount is -1, so the list comes back empty.
    for (int i = 0; i < db.GetCount(); ++i) {
      SongRecord record{};
      db.GetRecord(i, &record);
      titles.emplace_back(text::AreaText(record.title));
    }
    return titles;
  }

  TempDesktopHome m_home;
};
