#pragma once

#include <QFileDialog>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;

// The Add File dialog: the toolkit's own file dialog (never the desktop's native one, which
// could not take the extra row) for several existing MP3 files, with a "Location:" row under the
// file-type row. The owner adds the choices and a preset before running it and reads the chosen
// Location after it ended with Add.
class CMyFileDlg : public QFileDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxLocations = 11;
  static constexpr std::size_t kMaxLocationBytes = 127;

  explicit CMyFileDlg(QWidget* owner);

  // Appends a choice of at most kMaxLocationBytes bytes (cut at a whole UTF-8 sequence); a
  // choice beyond kMaxLocations is ignored.
  void AddLocation(std::string_view text);
  // The choice to preselect; one that does not exist selects the first.
  void SetLocationIndex(int index);
  // After Add: the list's selection and its text when Add was pressed. Before, and after Cancel:
  // the preset, and the text selected when the dialog opened.
  int GetLocationIndex() const { return m_chosenIndex; }
  std::string GetLocationText() const { return m_chosenText; }

  // The added row, and the file-type list it lines up with.
  QComboBox* LocationList() const { return m_list; }
  QLabel* LocationLabel() const { return m_label; }
  QComboBox* FileTypeList() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void FillLocationList();
  void OpenAtReadableSize();

  std::vector<std::string> m_locations;
  std::string m_chosenText;
  int m_chosenIndex = -1;
  QLabel* m_label = nullptr;
  QComboBox* m_list = nullptr;
  bool m_filled = false;
  bool m_sized = false;
};
