#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cards/CCardLabels.h"
#include "grid/CGridCtrl.h"
#include "grid/HostColors.h"
#include "store/Location.h"
#include "store/RecordCodec.h"
#include "store/SongRecord.h"
#include "tests/support/TesterLibraryHome.h"
#include "view/CMusicDlg.h"
#include "view/DetailsPanel.h"
#include "resources/IMessageBoxes.h"
#include "view/IShell.h"
#include "view/IViewHost.h"
#include "view/ViewComboBox.h"

// The host, message boxes and shell of a view under test: each call is written down.
class FakeHost : public IViewHost, public IMessageBoxes, public IShell {
 public:
  std::string userName = "Tester";
  bool statusBar = true;
  std::string panes[2] = {"(unset)", "(unset)"};
  int deleteEnabled = -1;  // -1 until the view sets it
  int selectAllEnabled = -1;
  std::vector<std::string> messages;
  MessageAnswer answer = MessageAnswer::kOk;
  std::vector<std::string> opened;
  bool desktopOpens = true;  // false: the desktop has no program for the file

  std::string CurrentUserName() const override { return userName; }
  bool HasStatusBar() const override { return statusBar; }
  void SetStatusText(int pane, const std::string& text) override { panes[pane] = text; }
  void EnableDeleteItem(bool enable) override { deleteEnabled = enable ? 1 : 0; }
  void EnableSelectAllItem(bool enable) override { selectAllEnabled = enable ? 1 : 0; }
  std::uint32_t HostColor(int index) const override { return GetHostColor(index); }

  MessageAnswer Show(const std::string& text, const std::string& caption, MessageButtons,
                     MessageIcon) override {
    messages.push_back(caption + ": " + text);
    return answer;
  }
  bool OpenLocalFile(const std::string& path) override {
    opened.push_back(path);
    return desktopOpens;
  }
};

// A song record as the tests need them; location "0" is the console.
inline SongRecord Song(std::uint32_t key, const std::string& artist, const std::string& title,
                       const std::string& cardId = "0", const std::string& label = "",
                       std::uint32_t syncState = kOnHandheld, std::uint32_t seconds = 0) {
  SongRecord record{};
  record.orderKey = key;
  record.syncState = syncState;
  record.durationSeconds = seconds;
  const std::string device = "/MP3/" + (title.empty() ? std::string("song") : title) + ".mp3";
  std::strncpy(record.deviceFileName, device.c_str(), sizeof record.deviceFileName - 1);
  std::strncpy(record.artist, artist.c_str(), sizeof record.artist - 1);
  std::strncpy(record.title, title.c_str(), sizeof record.title - 1);
  SetLocation(record, cardId, label);
  return record;
}

inline CardSlot Slot(const std::string& label, const std::string& cardId,
                     std::uint8_t notSelectable = 0) {
  CardSlot slot{};
  std::strncpy(slot.label, label.c_str(), sizeof slot.label - 1);
  std::strncpy(slot.cardId, cardId.c_str(), sizeof slot.cardId - 1);
  slot.notSelectable = notSelectable;
  return slot;
}

// The shared home of the tests, with the card label and user files the view reads.
class ViewHome : public TesterLibraryHome {
 public:
  // Labels.lst: a count and 59-byte entries (label in 27 bytes, card ID in 32).
  void WriteLabels(const std::vector<std::pair<std::string, std::string>>& entries) const {
    std::vector<std::byte> bytes(4 + entries.size() * kCardLabelEntrySize);
    bytes[0] = static_cast<std::byte>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      CardLabelEntry entry{};
      std::strncpy(entry.label, entries[i].first.c_str(), sizeof entry.label - 1);
      std::memcpy(entry.cardId, entries[i].second.data(),
                  std::min(entries[i].second.size(), sizeof entry.cardId));
      EncodeCardLabelEntry(
          entry,
          std::span(bytes).subspan(4 + i * kCardLabelEntrySize).first<kCardLabelEntrySize>());
    }
    WriteBytes(Folder() + "Labels.lst", bytes);
  }

  // userinfo.dat: Show index, Default Location index, 0.
  void WriteUserInfo(std::int32_t show, std::int32_t location) const {
    std::vector<std::byte> bytes(12);
    const std::int32_t words[3] = {show, location, 0};
    for (int w = 0; w < 3; ++w)
      for (int b = 0; b < 4; ++b)
        bytes[w * 4 + b] =
            static_cast<std::byte>((static_cast<std::uint32_t>(words[w]) >> (8 * b)) & 0xFF);
    WriteBytes(Folder() + "userinfo.dat", bytes);
  }
};

// A started view on the library of the home, shown and active so that key presses reach it.
inline std::unique_ptr<CMusicDlg> StartView(FakeHost& host) {
  auto view = std::make_unique<CMusicDlg>(host, host, host, CCardLabels::Instance());
  if (!view->Initialize()) return nullptr;
  view->resize(700, 500);
  view->show();
  QApplication::setActiveWindow(view.get());
  (void)QTest::qWaitForWindowActive(view.get());
  return view;
}

// The texts of a combo box's items.
inline QStringList Items(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}

// The Track texts of the grid's song rows, top to bottom.
inline QStringList TrackTexts(const CGridCtrl& grid) {
  QStringList texts;
  for (int row = 1; row < grid.GetRowCount(); ++row)
    texts << QString::fromStdString(grid.GetCellText(row, 1));
  return texts;
}
