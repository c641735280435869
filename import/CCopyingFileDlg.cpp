#include "import/CCopyingFileDlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "import/ImportTexts.h"

namespace {

// The window is laid out in dialog units of its font, as its template is: a quarter of the
// average character width across and an eighth of the character height down.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    m_baseX = (metrics.horizontalAdvance(kAlphabet) / 26 + 1) / 2;
    m_baseY = metrics.height();
  }
  int X(int units) const { return units * m_baseX / 4; }
  int Y(int units) const { return units * m_baseY / 8; }
  QRect Rect(int left, int top, int width, int height) const {
    return {X(left), Y(top), X(width), Y(height)};
  }

 private:
  int m_baseX = 0;
  int m_baseY = 0;
};

constexpr int kBarSteps = 1000;

}  // namespace

CCopyingFileDlg::CCopyingFileDlg(QWidget* view) : QDialog(view) {
  setWindowTitle(kCopyingFileCaption);
  setWindowModality(Qt::WindowModal);
  setFont(QFont("Arial", 10));
  const DialogUnits units(font());
  // 179 units wide; the bar and the button add two rows under the text.
  setFixedSize(units.X(179), units.Y(62));

  m_text = new QLabel(kCopyingFileText, this);
  m_text->setAlignment(Qt::AlignCenter);
  m_text->setGeometry(units.Rect(7, 7, 165, 10));

  m_bar = new QProgressBar(this);
  m_bar->setRange(0, kBarSteps);
  m_bar->setValue(0);
  m_bar->setTextVisible(true);
  m_bar->setAlignment(Qt::AlignCenter);
  m_bar->setFormat(QString(kCopyingProgressFormat).arg(0).arg(0));
  m_bar->setGeometry(units.Rect(7, 21, 165, 12));

  m_cancel = new QPushButton(kCancelButtonText, this);
  m_cancel->setGeometry(units.Rect(65, 40, 50, 14));
  m_cancel->setAutoDefault(false);
  connect(m_cancel, &QPushButton::clicked, this, &CCopyingFileDlg::RequestCancel);
}

void CCopyingFileDlg::ShowOverView() {
  // Shown first: the window's frame is known only then, and the centring counts it.
  show();
  if (const QWidget* view = parentWidget()) {
    const QRect area = view->isWindow() ? view->frameGeometry()
                                        : QRect(view->mapToGlobal(QPoint(0, 0)), view->size());
    const QSize size = frameGeometry().size();
    move(area.left() + (area.width() - size.width()) / 2,
         area.top() + (area.height() - size.height()) / 2);
  }
}

void CCopyingFileDlg::SetProgress(std::size_t fileIndex, std::size_t fileCount,
                                  std::uint64_t copied, std::uint64_t total) {
  if (fileCount == 0) return;
  // Each file has an equal share of the bar, filled as its bytes are copied.
  const std::uint64_t fileShare =
      total == 0 ? 0 : std::min<std::uint64_t>(copied, total) * kBarSteps / total;
  const std::uint64_t steps = (fileIndex * std::uint64_t{kBarSteps} + fileShare) / fileCount;
  m_bar->setValue(static_cast<int>(std::min<std::uint64_t>(steps, kBarSteps)));
  m_bar->setFormat(QString(kCopyingProgressFormat).arg(fileIndex + 1).arg(fileCount));
}

void CCopyingFileDlg::reject() {
  RequestCancel();
}

void CCopyingFileDlg::RequestCancel() {
  m_cancelRequested = true;
  m_cancel->setEnabled(false);
}
