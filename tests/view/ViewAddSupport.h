#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "import/AddSongsInterfaces.h"
#include "import/CCopyingFileDlg.h"
#include "platform/Text.h"
#include "store/CPlaylistDB.h"
#include "store/Location.h"
#include "tests/import/ScriptedChooser.h"
#include "tests/metadata/Mp3Bytes.h"
#include "tests/view/ViewTestSupport.h"

// MP3 files for the tests, in a folder of the home.
class MusicFolder {
 public:
  explicit MusicFolder(const ViewHome& home) : m_root(home.Home().Path() + "/music") {
    std::filesystem::create_directories(m_root);
  }
  const std::string& Root() const { return m_root; }

  // 115 Layer III frames of 1152 samples at 44.1 kHz: 3.004 seconds. The name follows the
  // frames so that every song's bytes differ.
  std::string Song(const std::string& relative) const {
    const std::string path = m_root + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    mp3bytes::WriteFile(path, mp3bytes::Frames(mp3bytes::FrameSpec{}, 115) + relative);
    return path;
  }
  // Text, not an MPEG stream.
  std::string Broken(const std::string& relative) const {
    const std::string path = m_root + "/" + relative;
    mp3bytes::WriteFile(path, "this is not an mp3 file at all");
    return path;
  }

 private:
  std::string m_root;
};

// A file drop from the file manager, as a text/uri-list, onto the grid's first song row.
inline bool DropFiles(CGridCtrl& grid, const std::vector<std::string>& paths) {
  QMimeData data;
  QByteArray list;
  for (const std::string& path : paths)
    list += QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded() + "\r\n";
  data.setData("text/uri-list", list);
  const QPoint point(40, 25);
  const Qt::DropActions actions = Qt::CopyAction;
  QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid.viewport(), &enter);
  QDragMoveEvent move(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid.viewport(), &move);
  QDropEvent drop(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grid.viewport(), &drop);
  return drop.isAccepted();
}

// The library file as it is on disk: the source paths and card IDs of its songs, top first.
struct StoredSong {
  std::string source;
  std::string cardId;
  std::string copy;
  std::uint32_t seconds = 0;
};
inline std::vector<StoredSong> StoredSongs() {
  std::vector<StoredSong> songs;
  CPlaylistDB db("Tester");
  if (db.Open() != kDbOk) return songs;
  db.Load();
  db.Close();
  for (int i = 0; i < db.GetCount(); ++i) {
    SongRecord record{};
    db.GetRecord(i, &record);
    songs.push_back({std::string(text::AreaText(record.sourcePath)),
                     std::string(LocationCardId(record)),
                     std::string(text::AreaText(record.libraryPath)), record.durationSeconds});
  }
  return songs;
}

// Presses the copying window's Cancel as soon as the first file's bytes show on its bar.
class CancelOnFirstProgress : public QObject {
 public:
  CancelOnFirstProgress() { qApp->installEventFilter(this); }
  ~CancelOnFirstProgress() override { qApp->removeEventFilter(this); }
  bool pressed = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<CCopyingFileDlg*>(watched);
    if (window && event->type() == QEvent::Show && !m_watching) {
      m_watching = true;
      connect(window->ProgressBar(), &QProgressBar::valueChanged, this, [this, window](int value) {
        if (value > 0 && !pressed) {
          pressed = true;
          QTest::mouseClick(window->CancelButton(), Qt::LeftButton);
        }
      });
    }
    return false;
  }

 private:
  bool m_watching = false;
};
