/*
 * Gives tests a temporary host whose user list holds one user, "Tester", and creates that user's
 * library folder under the host's core folder. WriteLibrary builds a library file byte by byte
 * with EncodeHeader and EncodeRecord. It writes a header whose record count matches the records
 * given, plus the two card slots and a format version, then each record at its fixed offset. Byte
 * read and write helpers let tests build or inspect files directly. The folder and everything in
 * it go when m_home is destroyed.
 */
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "store/RecordCodec.h"
#include "store/SongRecord.h"
#include "tests/support/TempDesktopHome.h"

// A hermetic host with one user, "Tester", and byte-built library files in that user's folder.
class TesterLibraryHome {
 public:
  TesterLibraryHome() {
    // The entry maps the name "Tester" to the directory "tester", which Folder() builds on.
    Write(m_home.Path() + "/users.ini", "[user]\nid = 7\nname = Tester\ndirectory = tester\n");
    std::filesystem::create_directories(Folder());
  }

  std::string Folder() const { return m_home.Core() + "/tester/Halvane Ziduz/"; }
  std::string LibraryFile() const { return Folder() + "playlist.dat"; }
  const TempDesktopHome& Home() const { return m_home; }

  void WriteLibrary(const std::vector<SongRecord>& records, CardSlot slot1 = {},
                    CardSlot slot2 = {}, std::uint32_t version = kFormatVersion) const {
    PlaylistHeader header{};
    header.headerSize = kHeaderSize;
    header.recordCount = static_cast<std::uint32_t>(records.size());
    header.formatVersion = version;
    header.cardSlots[0] = slot1;
    header.cardSlots[1] = slot2;
    // The header comes first, then the records back to back: record i starts at kHeaderSize + i *
    // kRecordSize.
    std::vector<std::byte> bytes(kHeaderSize + records.size() * kRecordSize);
    EncodeHeader(header, std::span(bytes).first<kHeaderSize>());
    for (std::size_t i = 0; i < records.size(); ++i)
      EncodeRecord(records[i],
                   std::span(bytes).subspan(kHeaderSize + i * kRecordSize).first<kRecordSize>());
    WriteBytes(LibraryFile(), bytes);
  }

  static std::vector<std::byte> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    // The copy is skipped for an empty file, where data() may be null.
    if (!chars.empty()) std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
  }
  static void WriteBytes(const std::string& path, const std::vector<std::byte>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

 private:
  TempDesktopHome m_home;
};
