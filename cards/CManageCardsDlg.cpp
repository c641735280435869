#include "cards/CManageCardsDlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>

#include "cards/CCardLabels.h"
#include "cards/SaveFailureText.h"
#include "resources/StringTable.h"
#include "store/CPlaylistDB.h"
#include "resources/DialogTemplate.h"
#include "resources/IMessageBoxes.h"

namespace {

// Template 202, in dialog units.
constexpr DialogRect kClient{0, 0, 147, 127};
constexpr DialogRect kPromptRect{10, 6, 65, 8};
constexpr DialogRect kListRect{9, 15, 85, 103};
constexpr DialogRect kOkRect{101, 14, 38, 16};
constexpr DialogRect kDeleteRect{101, 40, 38, 16};
constexpr DialogRect kHelpRect{101, 100, 38, 16};

constexpr char kTitle[] = "Manage Cards";

// The label's own bytes ride with its list item: a label that is not valid UTF-8 would not come
// back the same from the text shown, and the deletion must name the entry exactly.
constexpr int kLabelRole = Qt::UserRole;

CManageCardsDlg* g_openDialog = nullptr;

// Dialog units to pixels through the dialog font's base units, as the view places its controls.
QRect ToPixels(const DialogRect& rect, const QFontMetrics& metrics) {
  const DialogUnits units{std::max(metrics.averageCharWidth(), 1), std::max(metrics.height(), 1)};
  const DialogRect pixels = units.ToPixels(rect);
  return QRect(pixels.x, pixels.y, pixels.width, pixels.height);
}

// String 201 with the label in place of its "%s"; the label is never read as a format.
std::string DeleteQuestion(const std::string& label) {
  std::string text = LoadString(kIdsDeleteCardQuestion);
  if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, label);
  return text;
}

// The card ID of the entry that DeleteLabel removes: the first whose label is exactly `label`. A
// lookup that ignores case would take "Red" for "red" and hide the songs of a card that stays.
std::string CardIdOfDeletedEntry(const CCardLabels& labels, const std::string& label) {
  std::string cardId;
  const int count = labels.GetLabelCount();
  for (int position = 0; position < count; ++position) {
    std::string entryLabel;
    if (labels.LabelAt(position, entryLabel) && entryLabel == label) {
      labels.IdAtLocation(cardId, position + 2);
      return cardId;
    }
  }
  labels.IdForLabel(cardId, label);
  return cardId;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

CManageCardsDlg::CManageCardsDlg(CPlaylistDB* store, IMessageBoxes& messageBoxes,
                                 CCardLabels& labels, bool& cardDeleted, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_store(store),
      m_messageBoxes(messageBoxes),
      m_labels(labels),
      m_cardDeleted(cardDeleted) {
  CreateControls();
  g_openDialog = this;
  m_deleteButton->setEnabled(false);
  FillList();
}

CManageCardsDlg::~CManageCardsDlg() {
  if (g_openDialog == this) g_openDialog = nullptr;
}

CManageCardsDlg* CManageCardsDlg::OpenDialog() {
  return g_openDialog;
}

void CManageCardsDlg::CreateControls() {
  setWindowTitle(QString::fromUtf8(kTitle));
  const QFont font = QApplication::font();
  setFont(font);
  const QFontMetrics metrics(font);
  setFixedSize(ToPixels(kClient, metrics).size());
  // Movements over the dialog and its buttons reach mouseMoveEvent, which makes the tooltip.
  setMouseTracking(true);

  // In template order, which is also the tab order.
  auto* prompt = new QLabel(QStringLiteral("Select a card:"), this);
  prompt->setGeometry(ToPixels(kPromptRect, metrics));
  m_list = new QListWidget(this);
  m_list->setGeometry(ToPixels(kListRect, metrics));
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setSortingEnabled(false);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_okButton = new QPushButton(QStringLiteral("OK"), this);
  m_okButton->setGeometry(ToPixels(kOkRect, metrics));
  m_deleteButton = new QPushButton(QStringLiteral("&Delete..."), this);
  m_deleteButton->setGeometry(ToPixels(kDeleteRect, metrics));
  m_helpButton = new QPushButton(QStringLiteral("&Help"), this);
  m_helpButton->setGeometry(ToPixels(kHelpRect, metrics));
  // Enter confirms with OK, which saves; Delete and Help want a click or their mnemonic.
  m_okButton->setDefault(true);
  m_deleteButton->setAutoDefault(false);
  m_helpButton->setAutoDefault(false);

  connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChange(); });
  connect(m_okButton, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(m_deleteButton, &QPushButton::clicked, this, [this] { OnDelete(); });
  connect(m_helpButton, &QPushButton::clicked, this, [this] { OnHelp(); });
}

void CManageCardsDlg::FillList() {
  const CCardLabels& labels = m_labels;
  const int count = labels.GetLabelCount();
  for (int position = 0; position < count; ++position) {
    std::string label;
    labels.LabelAt(position, label);
    auto* item =
        new QListWidgetItem(QString::fromUtf8(label.data(), static_cast<int>(label.size())));
    item->setData(kLabelRole, QByteArray(label.data(), static_cast<qsizetype>(label.size())));
    m_list->addItem(item);
  }
}

void CManageCardsDlg::OnSelectionChange() {
  m_deleteButton->setEnabled(!m_list->selectedItems().isEmpty());
}

bool CManageCardsDlg::ShowBox(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon icon, bool& answeredOk) {
  const QPointer<CManageCardsDlg> alive(this);
  const MessageAnswer answer = m_messageBoxes.Show(text, caption, buttons, icon);
  // Whatever destroyed the dialog meanwhile took the view's state with it.
  if (!alive) return false;
  answeredOk = answer == MessageAnswer::kOk;
  return true;
}

void CManageCardsDlg::OnDelete() {
  const QList<QListWidgetItem*> selected = m_list->selectedItems();
  if (selected.isEmpty()) {
    m_deleteButton->setEnabled(false);
    return;
  }
  QListWidgetItem* item = selected.front();
  const QByteArray bytes = item->data(kLabelRole).toByteArray();
  const std::string label(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  // A card without a label cannot be named in the question, nor deleted by its label.
  if (label.empty()) {
    m_deleteButton->setEnabled(false);
    return;
  }

  bool confirmed = false;
  if (!ShowBox(DeleteQuestion(label), LoadString(kIdsDeleteCardCaption), MessageButtons::kOkCancel,
               MessageIcon::kQuestion, confirmed))
    return;
  if (!confirmed || g_openDialog != this) return;

  m_cardDeleted = true;
  delete m_list->takeItem(m_list->row(item));
  CCardLabels& labels = m_labels;
  const std::string cardId = CardIdOfDeletedEntry(labels, label);
  // Refused for a label without a card ID, and by a library that is not loaded, whose songs the
  // view does not show: the label goes all the same.
  if (m_store != nullptr) m_store->RemoveCard(cardId.c_str());
  labels.DeleteLabel(label);
  // As a list box does when its selected item goes: nothing stays selected.
  m_list->clearSelection();
  m_deleteButton->setEnabled(false);
}

int CManageCardsDlg::SaveChanges(std::string& folder, std::uint64_t& bytes) {
  // The library goes first: when it cannot be written, neither file changes, and the next OK
  // writes both.
  if (m_store != nullptr) {
    folder = FolderOf(m_store->Path());
    bytes = kHeaderSize + std::uint64_t{m_store->Records().size()} * kRecordSize;
    int result = m_store->Open();
    if (result == kDbOk) result = m_store->Save();
    // A refused close leaves the handle, and with it the lock, to the store's next Open; what was
    // saved is on the disk either way.
    if (m_store->IsOpen()) m_store->Close();
    if (result != kDbOk) return result;
  }
  return m_labels.SaveLabels();
}

void CManageCardsDlg::OnOk() {
  std::string folder;
  std::uint64_t bytes = 0;
  const int result = SaveChanges(folder, bytes);
  if (result == 0) {
    accept();
    return;
  }
  // The dialog stays open: the view reloads the library from its file after the dialog, and a
  // change that did not reach the file would be gone.
  bool ignored = false;
  ShowBox(CardChangesNotSavedText(SaveFailureReason(result, folder, bytes)), kTitle,
          MessageButtons::kOk, MessageIcon::kWarning, ignored);
}

void CManageCardsDlg::OnHelp() {
  bool ignored = false;
  ShowBox(LoadString(kIdsDeleteCardHelp), LoadString(kIdsHelpCaption), MessageButtons::kOk,
          MessageIcon::kInformation, ignored);
}

void CManageCardsDlg::mouseMoveEvent(QMouseEvent* event) {
  if (!m_toolTipCreated) {
    m_toolTipCreated = true;
    // Rich text, so that the long tip wraps instead of crossing the screen.
    m_helpButton->setToolTip(
        Qt::convertFromPlainText(QString::fromUtf8(LoadString(kIdsDeleteCardHelp))));
  }
  QDialog::mouseMoveEvent(event);
}
