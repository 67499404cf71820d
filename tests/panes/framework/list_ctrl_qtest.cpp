// The virtual list control and its header, driven by a small owner.
#include "panes/framework/MFCHeaderCtrlEx.h"
#include "panes/framework/MFCListCtrlEx.h"
#include "panes/framework/SelectionRuns.h"

#include <QApplication>
#include <QImage>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <climits>
#include <QtTest>

#include <set>
#include <string>

using namespace zev;

namespace {

class Owner final : public IListCtrlOwner {
public:
  CSelectionRuns runs;
  int rowCount = 0;
  int64_t textCalls = 0;
  std::set<int> rowsAsked;
  std::vector<std::pair<int, int>> hints;
  std::vector<int> clicks;
  std::u16string text;

  const char16_t* GetItemText(int item, int column) override {
    ++textCalls;
    rowsAsked.insert(item);
    text = QStringLiteral("r%1-%2").arg(column).arg(item).toStdU16String();
    return text.c_str();
  }
  void OnCacheHint(int from, int to) override { hints.emplace_back(from, to); }
  bool IsItemSelected(int item) const override { return runs.Contains(item); }
  void OnItemChanged(int item, bool now, bool before) override { runs.OnItemChanged(item, now, before, rowCount); }
  void OnBlockStateChanged(int from, int to, bool now, bool before) override {
    runs.OnBlockStateChanged(from, to, now, before);
  }
  void OnItemClick(int item) override { clicks.push_back(item); }
  std::vector<bool> menus;  // fromKeyboard of each context-menu request
  void OnListContextMenu(const QPoint&, bool fromKeyboard) override { menus.push_back(fromKeyboard); }
};

void SendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, mods);
  QApplication::sendEvent(target, &event);
}

// Drags a header section by its title to a point of the header.
void DragSection(CMFCHeaderCtrlEx* header, int logical, int toX) {
  QWidget* target = header->viewport();
  const int y = header->height() / 2;
  const QPoint from(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, y);
  SendMouse(target, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  for (int step = 1; step <= 10; ++step) {
    const QPoint at(from.x() + (toX - from.x()) * step / 10, y);
    SendMouse(target, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
  }
  SendMouse(target, QEvent::MouseButtonRelease, QPoint(toX, y), Qt::LeftButton, Qt::NoButton);
}

using Order = std::vector<int>;

} // namespace

class ListCtrlTest : public QObject {
  Q_OBJECT

private:
  Owner owner;
  std::unique_ptr<CMFCListCtrlEx> list;

  void Make(int rows) {
    owner = Owner();
    owner.rowCount = rows;
    list = std::make_unique<CMFCListCtrlEx>();
    list->SetOwner(&owner);
    list->InsertColumn(0, "Time", LVCFMT_RIGHT, 140);
    list->InsertColumn(1, "Reading g", LVCFMT_CENTER, 100);
    list->InsertColumn(2, "Event", LVCFMT_CENTER, 160);
    list->InsertColumn(3, "Gas", LVCFMT_CENTER, 200);
    list->resize(700, 400);
    list->SetItemCount(rows);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
  }

private slots:
  void firstColumnStaysFirst() {
    Make(100);
    CMFCHeaderCtrlEx* header = list->GetHeaderCtrl();
    QVERIFY(!list->OnUpdateResetColumnOrder());
    // Drag the first column's title to the right: refused.
    DragSection(header, 0, header->sectionViewportPosition(2) + 20);
    QCOMPARE(list->GetColumnOrder(), (Order{0, 1, 2, 3}));
    // Drop another column before the first: refused.
    DragSection(header, 2, 3);
    QCOMPARE(list->GetColumnOrder(), (Order{0, 1, 2, 3}));
    // Any other move is allowed and enables the reset command.
    DragSection(header, 3, header->sectionViewportPosition(1) + 5);
    QCOMPARE(list->GetColumnOrder(), (Order{0, 3, 1, 2}));
    QVERIFY(list->OnUpdateResetColumnOrder());
    // Moves made in code obey the same rule.
    header->moveSection(1, 0);
    QCOMPARE(list->GetColumnOrder(), (Order{0, 3, 1, 2}));
    list->ResetColumnOrder();
    QCOMPARE(list->GetColumnOrder(), (Order{0, 1, 2, 3}));
    QVERIFY(!list->OnUpdateResetColumnOrder());
    // Dropped over the right half of the first column: the column takes the second place.
    DragSection(header, 2, header->sectionViewportPosition(0) + header->sectionSize(0) * 3 / 4);
    QCOMPARE(list->GetColumnOrder(), (Order{0, 2, 1, 3}));
    // Over its left half it would come before the first column: refused.
    DragSection(header, 3, header->sectionViewportPosition(0) + header->sectionSize(0) / 4);
    QCOMPARE(list->GetColumnOrder(), (Order{0, 2, 1, 3}));
  }

  void titleClickDoesNotSort() {
    Make(10);
    CMFCHeaderCtrlEx* header = list->GetHeaderCtrl();
    const QPoint title(header->sectionViewportPosition(2) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, title);
    QVERIFY(!header->isSortIndicatorShown());
    // A right click on the header asks for the list's context menu, as one on the rows does.
    QContextMenuEvent onHeader(QContextMenuEvent::Mouse, title, header->viewport()->mapToGlobal(title));
    QApplication::sendEvent(header->viewport(), &onHeader);
    QContextMenuEvent onRows(QContextMenuEvent::Mouse, QPoint(10, 10), list->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(list->viewport(), &onRows);
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(0, 0), list->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(list.get(), &byKey);
    QCOMPARE(owner.menus, (std::vector<bool>{false, false, true}));
    QCOMPARE(list->GetColumnOrder(), (Order{0, 1, 2, 3}));
    owner.rowsAsked.clear();
    list->viewport()->repaint();
    QCOMPARE(*owner.rowsAsked.begin(), 0);  // rows still in their order from the top
  }

  void headerHeightFollowsTheFont() {
    Make(10);
    CMFCHeaderCtrlEx* header = list->GetHeaderCtrl();
    QCOMPARE(header->m_nHeaderHeight, 12);
    QCOMPARE(header->height(), 12);
    QFont big = list->font();
    big.setPixelSize(30);
    list->SetListFont(big, true);
    const QFontMetrics metrics(big);
    QCOMPARE(header->m_nHeaderHeight, header->HeightForFont(big));
    QVERIFY(header->m_nHeaderHeight >= metrics.height() + std::max(metrics.leading(), 0) + 1);
    QCOMPARE(header->height(), header->m_nHeaderHeight);
    QCOMPARE(list->viewport()->geometry().top(), header->geometry().bottom() + 1);
  }

  // The header as painted: every title is drawn whole (the descender of "Reading" and "g" is not
  // cut by the header's bottom) and vertically centred in the style's label area, for several
  // fonts; the right-aligned "Time" keeps its inset from the section's right edge.
  void headerTitlesAreDrawnWhole() {
    for (const char* styleName : {"Windows", "Fusion"}) {
    QApplication::setStyle(QString::fromLatin1(styleName));
    Make(10);
    CMFCHeaderCtrlEx* header = list->GetHeaderCtrl();
    for (int points : {8, 9, 10, 11, 12, 14, 20}) {
      QFont font(QStringLiteral("Segoe UI"));
      font.setPointSize(points);
      list->SetListFont(font, true);
      QCoreApplication::processEvents();
      const QFontMetrics metrics(header->font());
      const QImage image = header->grab().toImage();
      QCOMPARE(image.height() / std::max(image.devicePixelRatio(), 1.0), double(header->height()));
      for (int column : {0, 1}) {
        const QString title = header->GetColumnTitle(column);
        QStyleOptionHeader option;
        option.initFrom(header);
        option.rect = QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height());
        const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        // The glyphs as painted: dark pixels of the title inside the section.
        int top = INT_MAX, bottom = -1, right = -1;
        for (int y = 0; y < image.height(); ++y)
          for (int x = option.rect.left() + 1; x < option.rect.right() - 1; ++x)
            if (qGray(image.pixel(x, y)) < 110) {
              top = std::min(top, y);
              bottom = std::max(bottom, y);
              right = std::max(right, x);
            }
        QVERIFY2(bottom >= 0, qPrintable(title));
        // The whole line, centred: the ink reaches below the baseline (the descender) and stays
        // clear of the header's bottom edge.
        const int lineTop = label.top() + (label.height() - metrics.height()) / 2;
        const int baseline = lineTop + metrics.ascent();
        if (title.contains(u'g'))
          QVERIFY2(bottom > baseline, qPrintable(QStringLiteral("%5 %1 pt %2: ink ends at %3, baseline %4").arg(points).arg(title).arg(bottom).arg(baseline).arg(styleName)));
        QVERIFY2(bottom < header->height() - 1, qPrintable(QStringLiteral("%3 %1 pt %2: ink touches the bottom").arg(points).arg(title).arg(styleName)));
        QVERIFY(top > 0);
        QVERIFY(std::abs((lineTop - label.top()) - (label.bottom() - (lineTop + metrics.height() - 1))) <= 1);
        if (column == 0) QVERIFY(right <= option.rect.right() - 3);  // "Time" keeps its inset
        // The line of text fits the style's label area, which lies inside the header.
        QVERIFY2(label.height() >= metrics.height(), qPrintable(QStringLiteral("%1 pt: %2 < %3").arg(points).arg(label.height()).arg(metrics.height())));
        QVERIFY(header->rect().contains(label));
      }
    }
    }
  }

  void paintsOnlyTheVisibleRowsOfAHugeTable() {
    Make(0);
    owner.rowCount = 628'992'000;
    list->SetItemCount(628'992'000);
    owner.textCalls = 0;
    list->viewport()->repaint();
    const int rowsInView = list->viewport()->height() / list->GetRowHeight() + 1;
    QVERIFY(owner.textCalls > 0);
    QVERIFY(owner.textCalls <= int64_t{rowsInView} * 4);
    QCOMPARE(owner.hints.back(), std::make_pair(0, *owner.rowsAsked.rbegin()));

    list->EnsureVisible(600'000'000, false);
    owner.rowsAsked.clear();
    list->viewport()->repaint();
    QVERIFY(owner.rowsAsked.count(600'000'000) == 1);
    QCOMPARE(*owner.rowsAsked.begin(), list->GetTopIndex());
    QVERIFY(*owner.rowsAsked.rbegin() < list->GetTopIndex() + rowsInView);
    list->EnsureVisible(628'991'999, false);
    QCOMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    QCOMPARE(list->HitTest(QPoint(5, list->GetItemRect(628'991'999).center().y())), 628'991'999);
  }

  void highlightRowInCaptionColours() {
    Make(20);
    list->SetHighlightRow(3);
    owner.OnItemChanged(5, true, false);
    const QImage image = list->viewport()->grab().toImage();
    const auto pixelOfRow = [&](int row) {
      return QColor(image.pixel(list->GetColumnWidth(0) + 3, list->GetItemRect(row).top() + 1));
    };
    QCOMPARE(pixelOfRow(3), CMFCListCtrlEx::CaptionColor());
    QCOMPARE(pixelOfRow(2), list->palette().color(QPalette::Base));
    QCOMPARE(pixelOfRow(5), list->palette().color(QPalette::Inactive, QPalette::Highlight));
    QCOMPARE(list->OnGetCellTextColor(3, 1), CMFCListCtrlEx::CaptionTextColor());
    list->SetHighlightRow(-1);
    QCOMPARE(list->OnGetCellBkColor(3, 0), list->palette().color(QPalette::Base));
  }

  void clicksAndKeysSelectAndReport() {
    Make(1000);
    const auto clickRow = [&](int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->GetItemRect(row).center());
    };
    using Runs = std::vector<SELECTION_RANGE>;
    clickRow(2);
    QCOMPARE(owner.runs.Runs(), (Runs{{2, 2}}));
    QCOMPARE(owner.clicks, std::vector<int>{2});
    clickRow(6, Qt::ShiftModifier);
    QCOMPARE(owner.runs.Runs(), (Runs{{2, 6}}));
    clickRow(9, Qt::ControlModifier);
    QCOMPARE(owner.runs.Runs(), (Runs{{2, 6}, {9, 9}}));
    clickRow(4, Qt::ControlModifier);
    QCOMPARE(owner.runs.Runs(), (Runs{{2, 3}, {5, 6}, {9, 9}}));
    QTest::keyClick(list.get(), Qt::Key_Down);
    QCOMPARE(owner.runs.Runs(), (Runs{{5, 5}}));
    QTest::keyClick(list.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(list.get(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(owner.runs.Runs(), (Runs{{5, 7}}));
    QTest::keyClick(list.get(), Qt::Key_End);
    QCOMPARE(owner.runs.Runs(), (Runs{{999, 999}}));
    QCOMPARE(list->GetFocusedItem(), 999);
    QVERIFY(list->GetItemRect(999).bottom() < list->viewport()->height());
    QTest::keyClick(list.get(), Qt::Key_Home);
    QCOMPARE(list->GetTopIndex(), 0);
    // A typed search that finds nothing changes nothing.
    QTest::keyClick(list.get(), Qt::Key_End);
    QTest::keyClicks(list.get(), "x");
    QCOMPARE(owner.runs.Runs(), (Runs{{999, 999}}));
    QCOMPARE(list->GetFocusedItem(), 999);
    // A press dragged to another row is no click: the cursor stays with the selection.
    QTest::keyClick(list.get(), Qt::Key_Home);
    owner.clicks.clear();
    const QPoint pressed = list->GetItemRect(3).center();
    SendMouse(list->viewport(), QEvent::MouseButtonPress, pressed, Qt::LeftButton, Qt::LeftButton);
    SendMouse(list->viewport(), QEvent::MouseButtonRelease, list->GetItemRect(8).center(), Qt::LeftButton, Qt::NoButton);
    QVERIFY(owner.clicks.empty());
    QCOMPARE(owner.runs.Runs(), (Runs{{3, 3}}));
    // A click below the last row selects nothing and reports item -1.
    Make(3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, list->viewport()->height() - 5));
    QCOMPARE(owner.clicks, std::vector<int>{-1});
    QVERIFY(owner.runs.Empty());
  }
};

QTEST_MAIN(ListCtrlTest)
#include "list_ctrl_qtest.moc"
