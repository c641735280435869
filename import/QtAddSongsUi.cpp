/*
 * Implements the message and file-choice interfaces with the Qt widgets. Inform shows a modal box
 * with no icon and one OK button. Choose runs the Add File dialog, set to a starting folder, the
 * given Location names and a preset index. When the user accepts, it returns the chosen files as
 * local byte paths together with the Location picked.
 */
#include "import/QtAddSongsUi.h"

#include <QFile>
#include <QMessageBox>

#include "import/CMyFileDlg.h"

namespace {

// File names are bytes on Linux; the toolkit's encoding gives them back as they are.
std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

}  // namespace

void QtImportMessages::Inform(QWidget* owner, const std::string& text, const std::string& caption) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                  QString::fromStdString(text), QMessageBox::Ok, owner);
  box.exec();
}

std::optional<AddFileChoice> QtAddFileChooser::Choose(QWidget* owner, const std::string& folder,
                                                      const std::vector<std::string>& locations,
                                                      int preset) {
  CMyFileDlg dialog(owner);
  // An empty folder leaves the dialog at its own starting directory.
  if (!folder.empty()) dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(folder)));
  for (const std::string& location : locations) dialog.AddLocation(location);
  dialog.SetLocationIndex(preset);
  // Closing or cancelling the dialog yields no choice at all, not an empty one.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;

  AddFileChoice choice;
  const QStringList files = dialog.selectedFiles();
  for (const QString& file : files) choice.paths.push_back(LocalPath(file));
  // With one file, pathName is that file's path; with several, it is the folder they were chosen
  // in.
  choice.pathName =
      files.size() == 1 ? LocalPath(files.front()) : LocalPath(dialog.directory().absolutePath());
  choice.locationIndex = dialog.GetLocationIndex();
  choice.locationText = dialog.GetLocationText();
  return choice;
}
