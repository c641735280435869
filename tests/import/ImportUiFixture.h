#pragma once

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "import/AddSongsInterfaces.h"
#include "import/ImportSession.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/LibraryInfo.h"
#include "tests/import/ScriptedChooser.h"
#include "tests/metadata/Mp3Bytes.h"
#include "tests/support/TempDesktopHome.h"

// A host with one user, "Tester", an empty library, a music folder of small MP3 files and a
// home folder of its own, for the tests of the import's windows.
class ImportUiFixture {
 public:
  ImportUiFixture() {
    std::ofstream(m_home.Path() + "/users.ini")
        << "[user]\nid = 7\nname = Tester\ndirectory = tester\n";
    std::filesystem::create_directories(Music());
    std::filesystem::create_directories(Home());
    ::setenv("HOME", Home().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    m_db = std::make_unique<CPlaylistDB>("Tester");
    if (m_db->Open() == 0) {
      m_db->Load();
      m_db->Close();
    }
    m_db->GetLibraryInfo(&m_info);
  }

  CPlaylistDB& Db() { return *m_db; }
  LibraryInfo& Info() { return m_info; }
  std::string Music() const { return m_home.Path() + "/music"; }
  std::string Home() const { return m_home.Path() + "/home"; }

  // A small MP3 file: four 128 kbit/s Layer III frames, then the name so the songs differ.
  std::string Song(const std::string& relative) const {
    const std::string path = Music() + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    mp3bytes::WriteFile(path, mp3bytes::Frames(mp3bytes::FrameSpec{}, 4) + relative);
    return path;
  }

  // The source paths of the live songs, from the top of the library.
  std::vector<std::string> SourcePaths() const {
    std::vector<std::string> paths;
    for (int i = 0; i < m_db->GetCount(); ++i) {
      SongRecord record{};
      m_db->GetRecord(i, &record);
      paths.emplace_back(text::AreaText(record.sourcePath));
    }
    return paths;
  }

  static CardSlot Card(const char* label, const char* cardId, int notSelectable = 0) {
    CardSlot slot{};
    std::strcpy(slot.label, label);
    std::strcpy(slot.cardId, cardId);
    slot.notSelectable = static_cast<decltype(slot.notSelectable)>(notSelectable);
    return slot;
  }

 private:
  TempDesktopHome m_home;
  std::unique_ptr<CPlaylistDB> m_db;
  LibraryInfo m_info;
};

// The view as the tests see it: records what it is told.
class RecordingView : public IAddSongsView {
 public:
  QWidget* Window() override { return &window; }
  void AddFileDialogOpening() override { dialogEvents.push_back("opening"); }
  void AddFileDialogClosed(bool added) override {
    dialogEvents.push_back(added ? "added" : "cancelled");
  }
  void SongAdded(const ImportOutcome& outcome, const std::string& locationText) override {
    added.push_back(outcome.sourcePath);
    locationTexts.push_back(locationText);
    if (onSongAdded) onSongAdded();
  }
  void SongsTakenBack() override { ++takenBackRefills; }
  void RefreshAfterAdd(const std::string& locationKey) override {
    refreshedKeys.push_back(locationKey);
  }

  QWidget window;
  std::vector<std::string> dialogEvents;
  std::vector<std::string> added;
  std::vector<std::string> locationTexts;
  std::vector<std::string> refreshedKeys;
  int takenBackRefills = 0;
  std::function<void()> onSongAdded;
};

// Message boxes answered at once.
class RecordingMessages : public IImportMessages {
 public:
  struct Message {
    std::string text;
    std::string caption;
  };
  void Inform(QWidget*, const std::string& text, const std::string& caption) override {
    shown.push_back({text, caption});
  }
  std::vector<Message> shown;
};
