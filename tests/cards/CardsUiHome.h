#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "store/Location.h"
#include "store/RecordCodec.h"
#include "store/SongRecord.h"
#include "tests/support/TesterLibraryHome.h"
#include "resources/IMessageBoxes.h"

// Message boxes answered from a script: each one is written down.
class ScriptedBoxes : public IMessageBoxes {
 public:
  std::vector<std::string> asked;  // "caption: text"
  MessageAnswer answer = MessageAnswer::kOk;
  std::function<void()> whileOpen;  // runs while a box is up, as a nested event loop would

  MessageAnswer Show(const std::string& text, const std::string& caption, MessageButtons,
                     MessageIcon) override {
    asked.push_back(caption + ": " + text);
    if (whileOpen) whileOpen();
    return answer;
  }
};

// A song on the handheld at a location; "0" is the console.
inline SongRecord Song(std::uint32_t key, const std::string& title, const std::string& cardId,
                       const std::string& label = "") {
  SongRecord record{};
  record.orderKey = key;
  record.syncState = kOnHandheld;
  const std::string device = "/MP3/" + title + ".mp3";
  std::strncpy(record.deviceFileName, device.c_str(), sizeof record.deviceFileName - 1);
  std::strncpy(record.title, title.c_str(), sizeof record.title - 1);
  SetLocation(record, cardId, label);
  return record;
}

using LabelEntries = std::vector<std::pair<std::string, std::string>>;  // (label, card ID)

// The shared home of the tests, with the card label file as these tests write it.
class CardsUiHome : public TesterLibraryHome {
 public:
  std::string LabelsFile() const { return Folder() + "Labels.lst"; }

  // Labels.lst: a u32 count, then 59-byte entries (the label in 27 bytes, the card ID in 32).
  static std::vector<std::byte> LabelBytes(const LabelEntries& entries) {
    std::vector<std::byte> bytes(4 + entries.size() * 59);
    bytes[0] = static_cast<std::byte>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& [label, cardId] = entries[i];
      std::memcpy(&bytes[4 + i * 59], label.data(), label.size());
      std::memcpy(&bytes[4 + i * 59 + 27], cardId.data(), cardId.size());
    }
    return bytes;
  }
  void WriteLabels(const LabelEntries& entries) const {
    WriteBytes(LabelsFile(), LabelBytes(entries));
  }
};
