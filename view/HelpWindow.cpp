/*
 * Shows the given HTML page in a dialog, a text browser over a Close button, scrolled to the
 * topic's anchor when a topic is given; closing the dialog deletes it.
 */
#include "view/HelpWindow.h"

#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(const std::string& html, const std::string& topic, QWidget* parent)
    : QDialog(parent), m_browser(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(tr("Ziduz Help"));
  setAttribute(Qt::WA_DeleteOnClose);
  m_browser->setOpenExternalLinks(false);
  m_browser->setHtml(QString::fromStdString(html));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_browser);
  layout->addWidget(buttons);
  resize(560, 480);
  // Scrolling waits until the page is set, so the anchor is in the document to scroll to.
  if (!topic.empty()) m_browser->scrollToAnchor(QString::fromStdString(topic));
}
