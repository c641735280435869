#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/LibraryInfo.h"
#include "tests/support/TempDesktopHome.h"
#include "tests/support/TestFiles.h"

// A temporary desktop home with an empty library folder, and byte builders for the small files.
class CardsFixture : public ::testing::Test {
 protected:
  CardsFixture() {
    m_folder = m_home.Path() + "/library/";
    std::filesystem::create_directories(m_folder);
  }

  const std::string& Folder() const { return m_folder; }
  std::string InFolder(const std::string& name) const { return m_folder + name; }

  static void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  // One 59-byte entry: the label in a 27-byte area, then the card ID in a 32-byte area.
  static void PutEntry(std::vector<std::uint8_t>& bytes, const std::string& label,
                       const std::string& cardId) {
    std::uint8_t entry[59] = {};
    std::memcpy(entry, label.data(), std::min<std::size_t>(label.size(), 27));
    std::memcpy(entry + 27, cardId.data(), std::min<std::size_t>(cardId.size(), 32));
    bytes.insert(bytes.end(), entry, entry + 59);
  }

  // A Labels.lst with a count and the given (label, card ID) entries.
  static std::vector<std::uint8_t> LabelFile(
      std::uint32_t count, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::uint8_t> bytes;
    PutU32(bytes, count);
    for (const auto& [label, cardId] : entries) PutEntry(bytes, label, cardId);
    return bytes;
  }

  static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // The names in the library folder, to see that no temporary file is left behind.
  std::vector<std::string> FolderNames() const { return Entries(m_folder); }

  static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The library information with the two header cards (an empty ID leaves a slot empty).
  LibraryInfo Info(const std::string& label1, const std::string& id1, const std::string& label2,
                   const std::string& id2) const {
    LibraryInfo info;
    info.libraryFolder = m_folder;
    std::strncpy(info.cardSlots[0].label, label1.c_str(), sizeof info.cardSlots[0].label);
    std::strncpy(info.cardSlots[0].cardId, id1.c_str(), sizeof info.cardSlots[0].cardId);
    std::strncpy(info.cardSlots[1].label, label2.c_str(), sizeof info.cardSlots[1].label);
    std::strncpy(info.cardSlots[1].cardId, id2.c_str(), sizeof info.cardSlots[1].cardId);
    return info;
  }

 private:
  TempDesktopHome m_home;
  std::string m_folder;
};
