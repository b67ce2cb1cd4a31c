// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fonts.h"
#include "TAdvSmoothPanel.h"
#include "TRzLabel.h"
#include "TsuiGroupBox.h"
#include "TsuiMemo.h"

#include <QAccessible>
#include <QFile>
#include <QFontInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

} // namespace

class TestBoxes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void groupBoxFillsWithItsMemo_data();
    void groupBoxFillsWithItsMemo();
    void groupBoxFollowsResizeAndFont();
    void labelSizesItselfToItsCaption();
    void accessibleNamesAreCaptions();
    void panelCaptionWrapsBetweenWords();
    void fontsResolve_data();
    void fontsResolve();
};

void TestBoxes::initTestCase() {
    RegisterFonts();
}

void TestBoxes::groupBoxFillsWithItsMemo_data() {
    QTest::addColumn<QSize>("box");
    QTest::addColumn<int>("captionPixels");
    QTest::addColumn<QRect>("memo");

    // The two memo boxes of the window, and a box too small to hold anything.
    QTest::newRow("answer area box, 13-px caption")
        << QSize(1033, 265) << 13 << QRect(3, 18, 1027, 244);
    QTest::newRow("exam-text box, 11-px caption")
        << QSize(1033, 289) << 11 << QRect(3, 16, 1027, 270);
    QTest::newRow("smaller than its insets") << QSize(4, 10) << 11 << QRect(3, 16, 0, 0);
}

void TestBoxes::groupBoxFillsWithItsMemo() {
    QFETCH(QSize, box);
    QFETCH(int, captionPixels);
    QFETCH(QRect, memo);

    QCOMPARE(GroupClientRect(box, captionPixels), memo);

    TsuiGroupBox group;
    group.setFont(PixelFont(u"Tahoma"_s, captionPixels, true));
    group.resize(box);
    auto* filling = new TsuiMemo(&group);
    filling->setAlign(TAligned::alClient);
    QCOMPARE(filling->geometry(), memo);
}

void TestBoxes::groupBoxFollowsResizeAndFont() {
    TsuiGroupBox group;
    group.setFont(PixelFont(u"Tahoma"_s, 13, true));
    group.resize(300, 200);
    auto* filling = new TsuiMemo(&group);
    filling->setAlign(TAligned::alClient);
    auto* placed = new TsuiMemo(&group);
    placed->setAlign(TAligned::alNone);
    placed->setGeometry(10, 30, 50, 40);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));

    group.resize(400, 250);
    QCOMPARE(filling->geometry(), QRect(3, 18, 394, 229));
    group.setFont(PixelFont(u"Tahoma"_s, 11, true));
    QCOMPARE(filling->geometry(), QRect(3, 16, 394, 231));
    // A memo not aligned to the client area keeps its place.
    QCOMPARE(placed->geometry(), QRect(10, 30, 50, 40));
}

void TestBoxes::labelSizesItselfToItsCaption() {
    QWidget parent;
    auto* label = new TRzLabel(&parent);
    label->move(159, 40);
    label->setCaption(u"0"_s);
    const QSize one = label->size();
    QCOMPARE(one.height(), QFontMetrics(label->font()).height());

    // A longer caption grows to the right from the same top-left corner.
    label->setCaption(u"1234"_s);
    QCOMPARE(label->pos(), QPoint(159, 40));
    QVERIFY(label->width() > 3 * one.width());
    QCOMPARE(label->height(), one.height());

    // A font set after the caption, as the window definition may do, sizes it again.
    label->setFont(PixelFont(u"Tahoma"_s, 27, true));
    QCOMPARE(label->height(), QFontMetrics(label->font()).height());
    // Drawn bold from a regular face, glyphs may stand out a pixel past their advance.
    const int advance = QFontMetrics(label->font()).horizontalAdvance(u"1234"_s);
    QVERIFY2(label->width() >= advance && label->width() <= advance + 2,
             qPrintable(u"width %1 for an advance of %2"_s.arg(label->width()).arg(advance)));

    // Shown as written: no markup, no focus.
    label->setCaption(u"<b>BAŞARDINIZ</b>"_s);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QVERIFY(!label->autoFillBackground());
}

void TestBoxes::accessibleNamesAreCaptions() {
    QWidget window;
    auto* label = new TRzLabel(&window);
    auto* group = new TsuiGroupBox(&window);
    auto* panel = new TAdvSmoothPanel(&window);
    label->setCaption(u"00:00:00"_s);
    group->setCaption(u"Sınav Ekranı"_s);
    panel->setCaptionText(u"Saat"_s);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(AccessibleName(label), u"00:00:00"_s);
    QCOMPARE(AccessibleName(group), u"Sınav Ekranı"_s);
    QCOMPARE(AccessibleName(panel), u"Saat"_s);
    label->setCaption(u"12:34:56"_s);
    QCOMPARE(AccessibleName(label), u"12:34:56"_s);
}

void TestBoxes::panelCaptionWrapsBetweenWords() {
    const QFont font = PixelFont(u"Tahoma"_s, 16);
    const QString caption = u"Velmorik Bilgilendirme Ekranı"_s;
    const int line = QFontMetrics(font).lineSpacing();

    // The result panel's body holds the caption on one line; a narrow one wraps it.
    const QRect wide = SmoothPanelGeometryFor(QSize(241, 201), 10).body;
    QCOMPARE(wide, QRect(0, 0, 230, 190));
    const SmoothCaptionGeometry one = SmoothCaptionGeometryFor(wide, font, caption);
    QVERIFY(one.text.height() < 2 * line);

    const QRect narrow = SmoothPanelGeometryFor(QSize(130, 201), 10).body;
    const SmoothCaptionGeometry wrapped = SmoothCaptionGeometryFor(narrow, font, caption);
    QVERIFY(wrapped.text.height() >= 2 * line);
    QVERIFY(wrapped.text.right() <= narrow.right());
    // The underline runs under the last line, 2 px inside the body's edges.
    QCOMPARE(wrapped.underline.y1(), wrapped.text.bottom() + 1);
    QCOMPARE(wrapped.underline.x1(), narrow.left() + 2);
    QCOMPARE(wrapped.underline.x2(), narrow.right() - 2);
}

void TestBoxes::fontsResolve_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("wineFile"); // where the face comes from, if it is Wine's
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("lineHeight"); // as Windows spaces the original face's lines

    QTest::newRow("Tahoma bold, labels")
        << u"Tahoma"_s << 13 << true << u"tahoma.ttf"_s << u"Tahoma"_s << 16;
    QTest::newRow("Tahoma bold, verdict")
        << u"Tahoma"_s << 27 << true << u"tahoma.ttf"_s << u"Tahoma"_s << 33;
    QTest::newRow("Tahoma, panel captions")
        << u"Tahoma"_s << 16 << false << u"tahoma.ttf"_s << u"Tahoma"_s << 19;
    QTest::newRow("MS Sans Serif, button")
        << u"MS Sans Serif"_s << 11 << false << u"ms_sans_serif.ttf"_s << u"MS Sans Serif"_s << 13;
    QTest::newRow("Calibri is Carlito")
        << u"Calibri"_s << 19 << true << QString() << u"Carlito"_s << -1;
}

void TestBoxes::fontsResolve() {
    QFETCH(QString, asked);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, wineFile);
    QFETCH(QString, family);
    QFETCH(int, lineHeight);

#ifndef Q_OS_WIN
    // Windows has the faces itself; elsewhere they are Wine's, which the test command installs.
    if (!wineFile.isEmpty())
        QVERIFY2(QFile::exists(u"/usr/share/wine/fonts/"_s + wineFile),
                 qPrintable(wineFile + u" is missing: is fonts-wine installed?"_s));
#endif
    const QFont font = PixelFont(asked, pixels, bold);
    const QString shown = QFontInfo(font).family();
    QCOMPARE(shown, family);
    QCOMPARE(QFontInfo(font).bold(), bold);
    if (lineHeight > 0)
        QCOMPARE(QFontMetrics(font).height(), lineHeight);
}

QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
