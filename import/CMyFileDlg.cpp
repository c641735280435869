#include "import/CMyFileDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTreeView>

#include "import/FileDialogSize.h"
#include "import/ImportTexts.h"
#include "platform/Text.h"

namespace {

// Object names of the toolkit dialog's own widgets.
constexpr char kFileTypeList[] = "fileTypeCombo";
constexpr char kButtonBox[] = "buttonBox";

}  // namespace

CMyFileDlg::CMyFileDlg(QWidget* owner)
    : QFileDialog(owner, kAddFileTitle, QString(), kMp3FilterText) {
  setOption(QFileDialog::DontUseNativeDialog);
  setFileMode(QFileDialog::ExistingFiles);
  setAcceptMode(QFileDialog::AcceptOpen);
  setDefaultSuffix("mp3");
  setLabelText(QFileDialog::Accept, kAddButtonText);
  setLabelText(QFileDialog::Reject, kCancelButtonText);
  // The ".mp3" test of the import ignores case, so the list shows song.MP3 as well.
  setFilter(filter() & ~QDir::CaseSensitive);

  m_label = new QLabel(kLocationLabelText, this);
  m_label->setObjectName("locationLabel");
  m_list = new QComboBox(this);
  m_list->setObjectName("locationList");
  m_label->setBuddy(m_list);

  // The toolkit lays its dialog out in a grid: the file-name row, then the file-type row, with
  // the buttons beside both. The Location row goes under the file-type row, and the buttons
  // move down a row with it.
  auto* grid = qobject_cast<QGridLayout*>(layout());
  QComboBox* fileTypes = FileTypeList();
  if (grid == nullptr || fileTypes == nullptr) return;
  int typeRow = 0, column = 0, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(grid->indexOf(fileTypes), &typeRow, &column, &rowSpan, &columnSpan);
  const int row = typeRow + 1;
  grid->addWidget(m_label, row, 0);
  grid->addWidget(m_list, row, column);
  m_list->setSizePolicy(fileTypes->sizePolicy());
  if (auto* buttons = findChild<QDialogButtonBox*>(kButtonBox)) {
    int buttonRow = 0, buttonColumn = 0, buttonRows = 0, buttonColumns = 0;
    grid->getItemPosition(grid->indexOf(buttons), &buttonRow, &buttonColumn, &buttonRows,
                          &buttonColumns);
    grid->removeWidget(buttons);
    grid->addWidget(buttons, buttonRow + 1, buttonColumn, buttonRows, buttonColumns);
  }
  setTabOrder(fileTypes, m_list);
}

// Opened at the toolkit's own size the list cuts its columns ("98....KiB"): the detail view at a
// size that shows a long name and every column whole.
void CMyFileDlg::OpenAtReadableSize() {
  setViewMode(QFileDialog::Detail);
  const QFontMetrics metrics(font());
  const QSize natural = sizeHint();
  DialogSize screen;
  if (const QScreen* place = this->screen()) {
    screen = {place->availableGeometry().width(), place->availableGeometry().height()};
  }
  const DialogSize size = AddFileDialogSize({natural.width(), natural.height()},
                                            metrics.averageCharWidth(), metrics.height(), screen);
  resize(size.width, size.height);
  // The size, type and date columns as wide as their texts; the name takes the rest.
  if (auto* list = findChild<QTreeView*>()) {
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
}

QComboBox* CMyFileDlg::FileTypeList() const {
  return findChild<QComboBox*>(kFileTypeList);
}

void CMyFileDlg::AddLocation(std::string_view text) {
  if (static_cast<int>(m_locations.size()) >= kMaxLocations) return;
  m_locations.emplace_back(text::Utf8Prefix(text, kMaxLocationBytes));
}

void CMyFileDlg::SetLocationIndex(int index) {
  m_chosenIndex = index;
}

void CMyFileDlg::showEvent(QShowEvent* event) {
  FillLocationList();
  if (!m_sized) {
    m_sized = true;
    OpenAtReadableSize();
  }
  QFileDialog::showEvent(event);
}

void CMyFileDlg::FillLocationList() {
  if (m_filled) return;
  m_filled = true;
  for (const std::string& choice : m_locations) m_list->addItem(QString::fromStdString(choice));
  const bool presetExists = m_chosenIndex >= 0 && m_chosenIndex < m_list->count();
  m_list->setCurrentIndex(presetExists ? m_chosenIndex : 0);
  m_chosenText = m_list->currentText().toStdString();
}

void CMyFileDlg::done(int result) {
  // Read as the selection is accepted: a file name typed into a folder is not yet an Add.
  if (result == QDialog::Accepted) {
    m_chosenText = text::Utf8Prefix(m_list->currentText().toStdString(), kMaxLocationBytes);
    m_chosenIndex = m_list->currentIndex();
  }
  QFileDialog::done(result);
}
