// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TsuiForm.h"
#include "TsuiTitleBar.h"
#include "WindowEdges.h"

#include <QFontMetrics>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Every character, dots included, 6 px wide.
int FixedWidth(const QString& text) {
    // Counts UTF-16 code units, not characters, so a character outside the Basic Multilingual
    // Plane, stored as a surrogate pair, measures 12 px; the surrogate-pair rows in elide_data
    // rely on this.
    return int(text.size()) * 6;
}
} // namespace

// Data-driven Qt Test: each name_data slot adds columns and rows, and the slot of the same name
// without the suffix runs once per row, fetching the values by column name.
class TestFrameGeometry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void edges_data();
    void edges();
    void resized_data();
    void resized();
    void titleBarRects_data();
    void titleBarRects();
    void elide_data();
    void elide();
    void elideWithTheTitleFontAtTheMinimumWidth();
};

// At 300 × 200 the rows pin the bands: the left, right and top edges are 4 px deep (columns 0–3
// and 296–299, rows 0–3), while the bottom is 3 px (rows 197–199). A corner spans the first and
// last 16 px of each side: rows 0–15 and 184–199, columns 0–15 and 284–299.
void TestFrameGeometry::edges_data() {
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Qt::Edges>("edges");
    QTest::addColumn<Qt::CursorShape>("cursor");

    const QSize size(300, 200);
    // A default-constructed Qt::Edges has no flags set, meaning the point is on no edge.
    const Qt::Edges none;
    QTest::newRow("inside") << QPoint(150, 100) << size << none << Qt::ArrowCursor;
    QTest::newRow("left edge, outer column")
        << QPoint(0, 100) << size << Qt::Edges(Qt::LeftEdge) << Qt::SizeHorCursor;
    QTest::newRow("left edge, inner column")
        << QPoint(3, 100) << size << Qt::Edges(Qt::LeftEdge) << Qt::SizeHorCursor;
    QTest::newRow("just inside the left edge") << QPoint(4, 100) << size << none << Qt::ArrowCursor;
    QTest::newRow("right edge") << QPoint(296, 100) << size << Qt::Edges(Qt::RightEdge)
                                << Qt::SizeHorCursor;
    QTest::newRow("just inside the right edge")
        << QPoint(295, 100) << size << none << Qt::ArrowCursor;
    QTest::newRow("top edge") << QPoint(150, 3) << size << Qt::Edges(Qt::TopEdge)
                              << Qt::SizeVerCursor;
    QTest::newRow("just below the top edge") << QPoint(150, 4) << size << none << Qt::ArrowCursor;
    QTest::newRow("bottom edge is 3 px")
        << QPoint(150, 197) << size << Qt::Edges(Qt::BottomEdge) << Qt::SizeVerCursor;
    QTest::newRow("just above the bottom edge")
        << QPoint(150, 196) << size << none << Qt::ArrowCursor;
    QTest::newRow("top-left corner")
        << QPoint(0, 0) << size << (Qt::TopEdge | Qt::LeftEdge) << Qt::SizeFDiagCursor;
    // Diagonal cursors pair opposite corners: top-left and bottom-right take SizeFDiagCursor,
    // while top-right and bottom-left take SizeBDiagCursor.
    QTest::newRow("bottom-right corner")
        << QPoint(299, 199) << size << (Qt::BottomEdge | Qt::RightEdge) << Qt::SizeFDiagCursor;
    QTest::newRow("top-right corner")
        << QPoint(299, 0) << size << (Qt::TopEdge | Qt::RightEdge) << Qt::SizeBDiagCursor;
    QTest::newRow("left edge near the bottom is a corner")
        << QPoint(1, 190) << size << (Qt::BottomEdge | Qt::LeftEdge) << Qt::SizeBDiagCursor;
    QTest::newRow("top edge near the right is a corner")
        << QPoint(285, 2) << size << (Qt::TopEdge | Qt::RightEdge) << Qt::SizeBDiagCursor;
    // A corner reaches 16 px along each side, from either end: the last pixel in and the first
    // one past it.
    QTest::newRow("left edge, last row of the bottom corner")
        << QPoint(1, 184) << size << (Qt::BottomEdge | Qt::LeftEdge) << Qt::SizeBDiagCursor;
    QTest::newRow("left edge, just above the bottom corner")
        << QPoint(1, 183) << size << Qt::Edges(Qt::LeftEdge) << Qt::SizeHorCursor;
    QTest::newRow("right edge, last row of the top corner")
        << QPoint(298, 15) << size << (Qt::TopEdge | Qt::RightEdge) << Qt::SizeBDiagCursor;
    QTest::newRow("right edge, just below the top corner")
        << QPoint(298, 16) << size << Qt::Edges(Qt::RightEdge) << Qt::SizeHorCursor;
    QTest::newRow("top edge, last column of the left corner")
        << QPoint(15, 2) << size << (Qt::TopEdge | Qt::LeftEdge) << Qt::SizeFDiagCursor;
    QTest::newRow("top edge, just past the left corner")
        << QPoint(16, 2) << size << Qt::Edges(Qt::TopEdge) << Qt::SizeVerCursor;
    QTest::newRow("bottom edge, last column of the right corner")
        << QPoint(284, 198) << size << (Qt::BottomEdge | Qt::RightEdge) << Qt::SizeFDiagCursor;
    QTest::newRow("bottom edge, just before the right corner")
        << QPoint(283, 198) << size << Qt::Edges(Qt::BottomEdge) << Qt::SizeVerCursor;
    // A point left of column 0 counts as on no edge rather than as the left edge.
    QTest::newRow("outside the window") << QPoint(-1, 100) << size << none << Qt::ArrowCursor;
    // At 130 × 32 the bottom band is rows 29–31, so row 31 is the last row of the window.
    QTest::newRow("minimum window: bottom row")
        << QPoint(60, 31) << QSize(130, 32) << Qt::Edges(Qt::BottomEdge) << Qt::SizeVerCursor;
    // With a height of 32, the bottom corner zone starts at 32 − 16 = 16 and the top zone ends at
    // 15, so every row of a side falls in some corner.
    QTest::newRow("minimum window: lower half of a side is a corner")
        << QPoint(2, 20) << QSize(130, 32) << (Qt::BottomEdge | Qt::LeftEdge)
        << Qt::SizeBDiagCursor;
}

void TestFrameGeometry::edges() {
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QFETCH(Qt::Edges, edges);
    QFETCH(Qt::CursorShape, cursor);
    // The cursor is derived from the expected edge flags alone, so each row also checks the
    // flag-to-cursor mapping independently of the hit test.
    QCOMPARE(WindowEdgesAt(pos, size), edges);
    QCOMPARE(CursorForEdges(edges), cursor);
}

// Worked rows: a right-edge drag uses only delta.x, so (50, 9) gives width 350 and leaves y alone.
// A left-edge drag of 500 clamps the width to 130 and sets x = 400 − 130 = 270, keeping the right
// side at 399. For the top-left corner, y likewise becomes 300 − 32 = 268.
void TestFrameGeometry::resized_data() {
    QTest::addColumn<Qt::Edges>("edges");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");

    // From 100,100 300 × 200, at least 130 × 32.
    QTest::newRow("right edge out")
        << Qt::Edges(Qt::RightEdge) << QPoint(50, 9) << QRect(100, 100, 350, 200);
    QTest::newRow("left edge in") << Qt::Edges(Qt::LeftEdge) << QPoint(30, 0)
                                  << QRect(130, 100, 270, 200);
    QTest::newRow("top edge up") << Qt::Edges(Qt::TopEdge) << QPoint(0, -20)
                                 << QRect(100, 80, 300, 220);
    QTest::newRow("bottom-right corner")
        << (Qt::BottomEdge | Qt::RightEdge) << QPoint(-10, 15) << QRect(100, 100, 290, 215);
    QTest::newRow("right edge stops at the minimum width")
        << Qt::Edges(Qt::RightEdge) << QPoint(-500, 0) << QRect(100, 100, 130, 200);
    QTest::newRow("left edge stops, right edge stays")
        << Qt::Edges(Qt::LeftEdge) << QPoint(500, 0) << QRect(270, 100, 130, 200);
    QTest::newRow("top-left corner stops at the minimum")
        << (Qt::TopEdge | Qt::LeftEdge) << QPoint(400, 400) << QRect(270, 268, 130, 32);
}

void TestFrameGeometry::resized() {
    QFETCH(Qt::Edges, edges);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    // The 130 × 32 minimum matches the "minimum window" rows in edges_data.
    QCOMPARE(ResizedGeometry(QRect(100, 100, 300, 200), edges, delta, QSize(130, 32)), expected);
}

// Traced: close.x = width − 20 (1042 → 1022) and minimize.x = close.x − 20. The caption runs from
// x 24 to minimize.x, giving 1002 − 24 = 978 and 88 − 24 = 64. At width 60 the span would be 20 −
// 24, and the expected width is clamped to 0.
void TestFrameGeometry::titleBarRects_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("close");
    QTest::addColumn<QRect>("minimize");
    QTest::addColumn<QRect>("caption");

    // The window's width less the two outline columns.
    QTest::newRow("window 1044 wide")
        << 1042 << QRect(1022, 2, 19, 19) << QRect(1002, 2, 19, 19) << QRect(24, 2, 978, 13);
    QTest::newRow("minimum window 130 wide")
        << 128 << QRect(108, 2, 19, 19) << QRect(88, 2, 19, 19) << QRect(24, 2, 64, 13);
    QTest::newRow("too narrow for any caption")
        << 60 << QRect(40, 2, 19, 19) << QRect(20, 2, 19, 19) << QRect(24, 2, 0, 13);
}

void TestFrameGeometry::titleBarRects() {
    QFETCH(int, width);
    QFETCH(QRect, close);
    QFETCH(QRect, minimize);
    QFETCH(QRect, caption);
    QCOMPARE(TitleBarCloseRect(width), close);
    QCOMPARE(TitleBarMinimizeRect(width), minimize);
    // The last argument becomes the caption rectangle's height, which is 13 in every row.
    QCOMPARE(TitleBarCaptionRect(width, true, 13), caption);
    // The close button leaves the title bar's last column free; a 1-px gap between the buttons.
    QCOMPARE(close.right(), width - 2);
    // QRect::right() is left + width − 1, so a difference of 2 means one empty column between the
    // buttons.
    QCOMPARE(close.left() - minimize.right(), 2);
    QCOMPARE(TitleBarControlBoxRect(), QRect(3, 2, 19, 19));
    // The 16 × 16 icon covers columns 6–21 inside the 19-px control box at 3–21; column 23 stays
    // empty before the caption starts at 24.
    QCOMPARE(TitleBarIconRect(), QRect(6, 2, 16, 16));
}

// At 6 px per character: with 125 px, 17 characters plus dots measure 120 and 18 would measure
// 126, so the cut falls after "Velmorik". With 64 px, 7 characters plus dots measure 60. Below 24
// px only the dots remain, even at 0 px where they do not fit.
void TestFrameGeometry::elide_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("available");
    QTest::addColumn<QString>("shown");

    const QString title = u"Tembrova Velmorik 1.0"_s; // 21 characters, 126 px
    QTest::newRow("fits") << title << 126 << title;
    QTest::newRow("one pixel short") << title << 125 << u"Tembrova Velmorik..."_s;
    QTest::newRow("minimum window: 64 px") << title << 64 << u"Tembrov..."_s;
    QTest::newRow("one character and dots") << title << 24 << u"T..."_s;
    QTest::newRow("not one character fits") << title << 23 << u"..."_s;
    QTest::newRow("not even the dots fit") << title << 0 << u"..."_s;
    QTest::newRow("empty caption") << QString() << 0 << QString();
    // "a" plus the dots measures 24 px. Keeping the emoji adds 12 px for a total of 36, so 30 px
    // cuts before the pair instead of keeping one half of it.
    QTest::newRow("never half a surrogate pair") << u"a\U0001F600bcdef"_s << 30 << u"a..."_s;
    QTest::newRow("a whole surrogate pair") << u"a\U0001F600bcdef"_s << 36 << u"a\U0001F600..."_s;
}

void TestFrameGeometry::elide() {
    QFETCH(QString, caption);
    QFETCH(int, available);
    QFETCH(QString, shown);
    QCOMPARE(ElideCaption(caption, available, FixedWidth), shown);
}

void TestFrameGeometry::elideWithTheTitleFontAtTheMinimumWidth() {
    QFont font(u"Tahoma"_s);
    font.setPixelSize(11);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // Adapts QFontMetrics to the same text-to-width callback shape as FixedWidth.
    auto width = [&](const QString& text) { return metrics.horizontalAdvance(text); };
    // For a 128-px title bar the caption width is 64, whatever font height is passed.
    const int available = TitleBarCaptionRect(128, true, metrics.height()).width();

    const QString shown = ElideCaption(u"Tembrova Velmorik 1.0"_s, available, width);
    // Requires at least one character before the dots; on failure the message prints the elided
    // text.
    QVERIFY2(shown.endsWith(u"..."_s) && shown.size() > 3, qPrintable(shown));
    QVERIFY(u"Tembrova Velmorik 1.0"_s.startsWith(shown.chopped(3)));
    QVERIFY(width(shown) <= available);
    // One more character would not have fitted.
    const QString longer = u"Tembrova Velmorik 1.0"_s.left(shown.size() - 2) + u"..."_s;
    QVERIFY(width(longer) > available);
}

// QTEST_MAIN supplies main(). The .moc include is needed because this Q_OBJECT class is declared
// in the .cpp file.
QTEST_MAIN(TestFrameGeometry)
#include "tst_framegeometry.moc"
