#pragma once

#include <QDialog>
#include <cstddef>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

// The window shown while a batch of songs is copied into the library: "Copying file. Please
// wait...", a bar with the file k of n and the bytes of the file being copied, and a Cancel that
// stops the batch after the current file. Window-modal over the view, so the view takes no input
// while the batch dispatches its events.
class CCopyingFileDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CCopyingFileDlg(QWidget* view);

  // Shows the window centred on the view.
  void ShowOverView();
  // File `fileIndex` (0-based) of `fileCount`, of which `copied` of `total` bytes are done.
  void SetProgress(std::size_t fileIndex, std::size_t fileCount, std::uint64_t copied,
                   std::uint64_t total);
  bool CancelRequested() const { return m_cancelRequested; }

  QProgressBar* ProgressBar() const { return m_bar; }
  QPushButton* CancelButton() const { return m_cancel; }

 protected:
  // Escape and the window's close button ask to cancel as well; the window stays until the
  // current file is done.
  void reject() override;

 private:
  void RequestCancel();

  QLabel* m_text = nullptr;
  QProgressBar* m_bar = nullptr;
  QPushButton* m_cancel = nullptr;
  bool m_cancelRequested = false;
};
