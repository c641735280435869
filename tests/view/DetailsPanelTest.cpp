/*
 * Qt Test of DetailsPanel, a scrolling panel that draws text lines alternately as bold labels and
 * plain values. init gives every test a fresh, exposed panel 200 by 100 pixels. The tests set
 * text, call Recalculate and then check the line count, content height, scroll range, and
 * scrolling by keys, wheel and scroll bar. Painting is checked without reference images. InkInBand
 * counts dark pixels in bands one LineStep tall, starting 8 pixels down the viewport, and compares
 * label bands with value bands.
 */
#include <QApplication>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QtTest>

#include "grid/HostColors.h"
#include "tests/support/TempDesktopHome.h"
#include "view/DetailsPanel.h"

namespace {

// Thirty lines: a panel 100 pixels high must scroll.
std::string LongText() {
  std::string text;
  // Fifteen label/value pairs make thirty lines.
  for (int i = 0; i < 15; ++i) text += "Label" + std::to_string(i) + ":\nValue\n";
  // Dropping the last newline keeps an empty thirty-first line from being counted.
  text.pop_back();
  return text;
}

// How many dark pixels a band of the image holds.
int InkInBand(const QImage& image, int top, int height) {
  int ink = 0;
  // The band is clipped to the image, so bands past the bottom count nothing. Pixels with a grey
  // level below 128 count as ink.
  for (int y = std::max(top, 0); y < std::min(top + height, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++ink;
  return ink;
}

}  // namespace

class DetailsPanelTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    m_panel = std::make_unique<DetailsPanel>();
    m_panel->resize(200, 100);
    m_panel->show();
    // Waiting for exposure makes the viewport size real before any test reads it.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
  }
  // The panel is destroyed after each test so that scroll state never carries over.
  void cleanup() { m_panel.reset(); }

  void LinesAndContentHeight() {
    m_panel->SetText("Title:\nSong\nType:\nMP3 Format Sound");
    QCOMPARE(m_panel->LineCount(), 4);
    const int four = m_panel->ContentHeight();
    m_panel->SetText("Title:\nSong");
    QCOMPARE(m_panel->LineCount(), 2);
    // Two lines fewer means exactly two LineSteps less height, so height grows by a fixed step per
    // line.
    QCOMPARE(four - m_panel->ContentHeight(), 2 * m_panel->LineStep());
    m_panel->SetText("");
    // Empty text still counts as one line.
    QCOMPARE(m_panel->LineCount(), 1);
    QVERIFY(m_panel->LineStep() >= 16);
    QVERIFY(m_panel->LineStep() >= QFontMetrics(m_panel->LabelFont()).height());
    QVERIFY(m_panel->LineStep() >= QFontMetrics(m_panel->ValueFont()).height());
  }

  void FontsAreNeverSmallerThanTheDesktops() {
    const int desktop = QFontInfo(QApplication::font()).pixelSize();
    QVERIFY(QFontInfo(m_panel->LabelFont()).pixelSize() >= desktop);
    QVERIFY(QFontInfo(m_panel->ValueFont()).pixelSize() >= desktop);
    QVERIFY(m_panel->LabelFont().bold());
    QVERIFY(!m_panel->ValueFont().bold());
  }

  void ScrollBarOnlyWhenTheTextIsTaller() {
    QScrollBar* bar = m_panel->verticalScrollBar();
    m_panel->SetText("Title:\nSong");
    m_panel->Recalculate();
    QVERIFY(!bar->isVisible());
    m_panel->SetText(LongText());
    m_panel->Recalculate();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->minimum(), 0);
    // The range ends where the last line meets the viewport's bottom edge.
    QCOMPARE(bar->maximum(), m_panel->ContentHeight() - m_panel->viewport()->height());
    QCOMPARE(m_panel->ScrollOffset(), 0);
    // A taller window that holds it all hides the bar again.
    m_panel->resize(200, m_panel->ContentHeight() + 10);
    // QTRY_VERIFY is used because the resize reaches the panel through events.
    QTRY_VERIFY(!bar->isVisible());
  }

  void KeysStepLinesAndPagesWithinTheRange() {
    m_panel->SetText(LongText());
    m_panel->Recalculate();
    m_panel->setFocus();
    const int last = m_panel->verticalScrollBar()->maximum();
    QTest::keyClick(m_panel.get(), Qt::Key_Down);
    // Key Down moves 16 pixels and PageDown moves 32: from 0 to 16, then 48, and Up brings it back
    // to 32.
    QCOMPARE(m_panel->ScrollOffset(), 16);
    QTest::keyClick(m_panel.get(), Qt::Key_PageDown);
    QCOMPARE(m_panel->ScrollOffset(), 48);
    QTest::keyClick(m_panel.get(), Qt::Key_Up);
    QCOMPARE(m_panel->ScrollOffset(), 32);
    // Forty pages overshoot in both directions, and the offset stays clamped to 0 and the bar's
    // maximum.
    for (int i = 0; i < 40; ++i) QTest::keyClick(m_panel.get(), Qt::Key_PageDown);
    QCOMPARE(m_panel->ScrollOffset(), last);
    for (int i = 0; i < 40; ++i) QTest::keyClick(m_panel.get(), Qt::Key_PageUp);
    QCOMPARE(m_panel->ScrollOffset(), 0);
    // A new text starts at the top again.
    QTest::keyClick(m_panel.get(), Qt::Key_PageDown);
    m_panel->SetText(LongText());
    m_panel->Recalculate();
    QCOMPARE(m_panel->ScrollOffset(), 0);
  }

  void WheelScrollsThreeLinesANotch() {
    m_panel->SetText(LongText());
    m_panel->Recalculate();
    const QPointF at(50, 50);
    auto turn = [&](int delta) {
      // Each call sends one wheel notch of the given delta to the viewport.
      QWheelEvent wheel(at, m_panel->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(m_panel->viewport(), &wheel);
    };
    turn(-120);
    // One notch down, -120, moves 48 pixels, three steps of 16. Two notches up would go to -48,
    // but the offset clamps at 0.
    QCOMPARE(m_panel->ScrollOffset(), 48);
    turn(120);
    turn(120);
    QCOMPARE(m_panel->ScrollOffset(), 0);
  }

  void ScrollBarClicksAndThumbDrag() {
    m_panel->SetText(LongText());
    m_panel->Recalculate();
    QScrollBar* bar = m_panel->verticalScrollBar();
    // The option mirrors the bar's state so the style reports where the thumb and down arrow are
    // drawn.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     QStyle::SC_ScrollBarSlider, bar);
    const QRect addLine = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                       QStyle::SC_ScrollBarAddLine, bar);
    QVERIFY(thumb.isValid());

    // Below the thumb: a page; the arrow: a line.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(thumb.center().x(), thumb.bottom() + 3));
    // A click below the thumb pages from 0 to 32. The arrow click is checked only when the style
    // draws arrows, and adds a line step for 48.
    QCOMPARE(m_panel->ScrollOffset(), 32);
    if (addLine.isValid()) {
      QTest::mouseClick(bar, Qt::LeftButton, {}, addLine.center());
      QCOMPARE(m_panel->ScrollOffset(), 48);
    }

    // Dragging the thumb far below the bar goes to the end and no further.
    option.sliderPosition = bar->sliderPosition();
    const QPoint from =
        bar->style()
            ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
            .center();
    QTest::mousePress(bar, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from.x(), from.y() + 500),
                     bar->mapToGlobal(QPointF(from.x(), from.y() + 500)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    // Dragging 500 pixels down clamps at the maximum. After release the offset equals the content
    // height minus the viewport height, which is the same value.
    QCOMPARE(m_panel->ScrollOffset(), bar->maximum());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(from.x(), from.y() + 500));
    QCOMPARE(m_panel->ScrollOffset(), m_panel->ContentHeight() - m_panel->viewport()->height());
  }

  // Labels bold and values plain, and every line after "Lyrics:" plain: the same word drawn as a
  // value line twice carries the same ink, and less than as a label.
  void LyricsLinesAreAllValues() {
    m_panel->resize(220, 400);
    // The lines are label, value, "Lyrics:" as a label, then two more lines. Without the lyrics
    // rule the fifth line would be drawn bold.
    m_panel->SetText("MMMM\nMMMM\nLyrics:\nMMMM\nMMMM");
    m_panel->Recalculate();
    const QImage image = m_panel->viewport()->grab().toImage();
    const int step = m_panel->LineStep();
    const int label = InkInBand(image, 8, step);
    const int value = InkInBand(image, 8 + step, step);
    // 8 + 3 * step is the fourth line, the first one after "Lyrics:".
    const int lyricsFirst = InkInBand(image, 8 + 3 * step, step);
    const int lyricsSecond = InkInBand(image, 8 + 4 * step, step);
    QVERIFY(value > 0);
    QVERIFY2(label > value, qPrintable(QString("%1 %2").arg(label).arg(value)));
    QCOMPARE(lyricsFirst, value);
    QCOMPARE(lyricsSecond, value);  // it would be a label line without the rule
  }

  // Scrolled by one line, the first line in view is a value and the next a label.
  void ScrolledPaintingStartsAtTheLineInView() {
    std::string text = "MMMM";
    // Thirty identical lines, so only the bold label lines and plain value lines differ in ink.
    for (int i = 0; i < 29; ++i) text += "\nMMMM";
    m_panel->SetText(text);
    m_panel->Recalculate();
    const int step = m_panel->LineStep();
    const QImage top = m_panel->viewport()->grab().toImage();
    const int label = InkInBand(top, 8, step);
    const int value = InkInBand(top, 8 + step, step);
    QVERIFY(label > value);
    m_panel->verticalScrollBar()->setValue(step);
    QCOMPARE(m_panel->ScrollOffset(), step);
    const QImage scrolled = m_panel->viewport()->grab().toImage();
    QCOMPARE(InkInBand(scrolled, 8, step), value);
    QCOMPARE(InkInBand(scrolled, 8 + step, step), label);
  }

  void PaintsOnHostColourFive() {
    // The panel's background is expected to come from host colour 5.
    SetHostColor(5, MakeColorRef(250, 240, 200));
    m_panel->SetText(
        "Title:\nSong\nArtist:\nBand\nType:\nMP3 Format Sound\nBit Rate:\n128kbps"
        "\nLyrics:\nLa la la\nLa la");
    m_panel->resize(200, 160);
    m_panel->Recalculate();
    const QImage image = m_panel->grab().toImage();
    QCOMPARE(image.pixelColor(1, 1), QColor(250, 240, 200));
    // When ZIDUZ_PANEL_PNG is set, an image of the panel at twice its size is saved to that path
    // for inspection.
    if (const QByteArray path = qgetenv("ZIDUZ_PANEL_PNG"); !path.isEmpty())
      m_panel->grab().scaled(m_panel->size() * 2).save(QString::fromLocal8Bit(path));
    // The default host colours are restored so later tests see them.
    ResetHostColors();
  }

 private:
  TempDesktopHome m_home;  // the wheel setting comes from a registry of its own
  std::unique_ptr<DetailsPanel> m_panel;
};

QTEST_MAIN(DetailsPanelTest)
#include "DetailsPanelTest.moc"
