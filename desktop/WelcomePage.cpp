/*
 * Builds the Home page as a centred column of a title, paragraphs and an optional button, then
 * refills it from a WelcomeText on each Show; Text reads the paragraphs back from the labels.
 */
#include "desktop/WelcomePage.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lines longer than this are hard to read on a wide window.
constexpr int kTextWidth = 520;

}  // namespace

WelcomePage::WelcomePage(QWidget* parent) : QWidget(parent) {
  // The text keeps to a readable width in the middle of a wide page and narrows with a narrow one.
  auto* content = new QWidget(this);
  content->setMaximumWidth(kTextWidth);
  auto* outer = new QHBoxLayout(this);
  // Stretches of weight 1 on each side against the content's 100 let the content take nearly all
  // spare width until its 520 maximum. After that the stretches take the rest and keep it centred.
  outer->addStretch(1);
  outer->addWidget(content, 100);
  outer->addStretch(1);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 24, 0, 24);
  column->setSpacing(12);

  m_title = new QLabel(content);
  m_title->setWordWrap(true);
  QFont title = font();
  title.setBold(true);
  title.setPointSizeF(title.pointSizeF() * 1.6);
  m_title->setFont(title);
  column->addWidget(m_title);
  m_paragraphs = new QVBoxLayout;
  m_paragraphs->setSpacing(10);
  column->addLayout(m_paragraphs);
  m_openView = new QPushButton(content);
  m_openView->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  column->addWidget(m_openView);
  column->addStretch(1);
  connect(m_openView, &QPushButton::clicked, this, [this] {
    if (m_onOpenView) m_onOpenView();
  });
}

void WelcomePage::Show(const desktoplogic::WelcomeText& text) {
  m_title->setText(QString::fromStdString(text.title));
  // Old paragraph labels are deleted with their layout items, so a repeated Show replaces the text
  // instead of adding to it.
  while (QLayoutItem* item = m_paragraphs->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const std::string& paragraph : text.paragraphs) {
    auto* label = new QLabel(QString::fromStdString(paragraph), m_title->parentWidget());
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_paragraphs->addWidget(label);
  }
  m_openView->setText(QString::fromStdString(text.openView));
  // An empty openView hides the button, for a page with no music view to open.
  m_openView->setVisible(!text.openView.empty());
}

QString WelcomePage::Text() const {
  QStringList paragraphs;
  for (int i = 0; i < m_paragraphs->count(); ++i)
    if (auto* label = qobject_cast<QLabel*>(m_paragraphs->itemAt(i)->widget()))
      paragraphs.append(label->text());
  return paragraphs.join(QStringLiteral("\n\n"));
}
