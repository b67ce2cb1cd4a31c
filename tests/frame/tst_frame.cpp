// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TitlePictures.h"
#include "TsuiForm.h"
#include "TsuiTitleBar.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {
// The window's title; the tests expect it on the title bar, in the caption and as the window's
// accessible name.
const QString Title = u"Tembrova Velmorik 1.0"_s;
// Every pixel coordinate below assumes this size.
const QSize WindowSize(300, 200);

// The band's colours and the glyphs'.
const QColor Black(0x00, 0x00, 0x00);
const QColor Highlight(0x63, 0x68, 0xAF);
const QColor Band(0x44, 0x4A, 0xA0);
const QColor Shadow(0x2D, 0x33, 0x88);
const QColor White(0xFF, 0xFF, 0xFF);
// The same grey the Color property takes in windowDefinitionSetsProperties.
const QColor Body(0xE8, 0xE8, 0xE8);
const QColor Glyph(0xAB, 0xB3, 0xCA);

// A frameless test window as the main window builds it: the frame fills it, a memo and a label
// lie on the frame.
struct TestWindow {
    // Declared first, so it is built before the other members and destroyed after them; its
    // destruction also deletes frame, memo and label as its children.
    QWidget window;
    TsuiForm* frame;
    QPlainTextEdit* memo;
    QLabel* label;

    TestWindow()
        : frame(new TsuiForm(&window))
        , memo(new QPlainTextEdit(frame))
        , label(new QLabel(u"etiket"_s, frame)) {
        // Called on the bare window before its title, size and show.
        TsuiForm::prepareWindow(&window);
        window.setWindowTitle(Title);
        // The minimum, 130 × 32, is the size the corner drags in dragEdgeResizesWindow end at.
        window.setMinimumSize(130, 32);
        window.resize(WindowSize);
        memo->setGeometry(8, 40, 150, 100);
        label->setGeometry(170, 60, 60, 16);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
    ~TestWindow() {
        // Closes any menu a test left open, so the next test starts with no popup.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    QWindow* handle() const { return window.windowHandle(); }
    // Window coordinates of a point on the title bar.
    QPoint onTitleBar(QPoint titleBarPos) const { return titleBarPos + QPoint(1, 0); }
    QPoint centreOf(const QWidget* child) const {
        // Mouse events go to the window handle, so child centres are given in window coordinates.
        return child->mapTo(&window, child->rect().center());
    }
};

// Compares red, green and blue only; alpha is ignored.
bool Near(QColor a, QColor b, int tolerance) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// How many pixels of `area` are within `tolerance` of `colour`.
int CountNear(const QImage& image, QRect area, QColor colour, int tolerance) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
    return count;
}

// Where the pointer rests, and whether the left button is held there, when a test grabs the
// window.
enum class Pointer : std::uint8_t { Away, OverClose, DownOnClose, OverMinimize, DownOnMinimize };
} // namespace

// Lets Pointer be a column type of the test data.
Q_DECLARE_METATYPE(Pointer)

class TestFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pixels_data();
    void pixels();
    void hotPictureFollowsThePointerAtOnce();
    void pressMovedOffShowsNormalAndClicksNothing();
    void buttonPicturesFollowTheScale_data();
    void buttonPicturesFollowTheScale();
    void captionColourFollowsActivation();
    void captionCutAtTheMinimumWidth();
    void buttonsAct_data();
    void buttonsAct();
    void windowMenuFromControlBoxAndAltSpace_data();
    void windowMenuFromControlBoxAndAltSpace();
    void doubleClickOnTitleBarDoesNothing();
    void rightClickShowsThePopupMenu_data();
    void rightClickShowsThePopupMenu();
    void dragTitleBarMovesWindow_data();
    void dragTitleBarMovesWindow();
    void dragEdgeResizesWindow_data();
    void dragEdgeResizesWindow();
    void resizeArrowOnlyOverTheEdge_data();
    void resizeArrowOnlyOverTheEdge();
    void windowDefinitionSetsProperties_data();
    void windowDefinitionSetsProperties();
    void frameTakesOverTheWindow();
    void windowAskedAboutBeforeItsFrameReadsAsAWindow();
};

void TestFrame::pixels_data() {
    QTest::addColumn<Pointer>("pointer");
    QTest::addColumn<QPoint>("at"); // window coordinates
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance");

    // The window is 300 × 200, so the title bar is 298 wide; its right picture starts at window
    // x 202, the minimise button at 259, the close button at 279.
    const int right = 202;
    // Band rows need no pointer and allow no tolerance: the pixel must match exactly.
    auto band = [](const char* name, QPoint at, QColor colour) {
        QTest::newRow(name) << Pointer::Away << at << colour << 0;
    };
    band("band row 0 is the outline", {150, 0}, Black);
    band("band row 1 highlight", {150, 1}, Highlight);
    band("band row 10 over the middle picture", {185, 10}, Band);
    band("band row 18 over the left picture", {50, 18}, Band);
    band("band first column", {1, 10}, Highlight);
    band("band last column", {298, 10}, Shadow);
    band("band row 20 shadow", {150, 20}, Shadow);
    band("band row 21 white", {150, 21}, White);
    band("band row 22 white", {50, 22}, White);
    band("band row 23 body", {150, 23}, Body);
    band("band row 31 body", {150, 31}, Body);
    band("tab row 20: band from column 5", {right + 5, 20}, Band);
    band("tab row 20: shadow left of it", {right + 4, 20}, Shadow);
    band("tab row 24: band from column 9", {right + 9, 24}, Band);
    band("tab row 24: slant line", {right + 8, 24}, Shadow);
    band("tab row 24: white rim", {right + 5, 24}, White);
    band("tab row 24: body outside the rim", {right + 4, 24}, Body);
    band("tab row 28: band from column 13", {right + 13, 28}, Band);
    band("tab row 28: slant line", {right + 12, 28}, Shadow);
    band("tab last column", {298, 25}, Shadow);
    band("row 29 line under the tab", {right + 50, 29}, Shadow);
    band("row 30 white under the tab", {right + 50, 30}, White);
    band("row 31 white under the tab", {right + 50, 31}, White);
    band("row 31 body left of the rim", {right + 11, 31}, Body);
    band("outline left", {0, 100}, Black);
    band("outline right", {299, 100}, Black);
    band("outline bottom", {150, 199}, Black);
    band("outline beside the title bar", {299, 10}, Black);
    band("body inside the outline", {1, 100}, Body);
    band("body above the bottom outline", {150, 198}, Body);
    band("gap between the buttons", {278, 10}, Band);
    QTest::newRow("icon sheet, white") << Pointer::Away << QPoint(1 + 6 + 4, 2 + 3) << White << 0;

    // Button pictures: frame top and bottom, left and right, and the glyph.
    struct Button {
        const char* name = nullptr;
        int left = 0;
        QPoint glyph;
        Pointer over = Pointer::Away, down = Pointer::Away;
    };
    const Button buttons[] = {
        {"close", 279, {8, 9}, Pointer::OverClose, Pointer::DownOnClose},
        {"minimize", 259, {8, 9}, Pointer::OverMinimize, Pointer::DownOnMinimize}};
    for (const Button& b : buttons) {
        struct State {
            const char* name = nullptr;
            Pointer pointer = Pointer::Away;
            QColor topLeft, bottomRight;
        };
        // Normal is flat band; hot lights the top and left and shades the bottom and right;
        // pressed swaps the two.
        const State states[] = {{"normal", Pointer::Away, Band, Band},
                                {"hot", b.over, Highlight, Shadow},
                                {"pressed", b.down, Shadow, Highlight}};
        for (const State& s : states) {
            // Button pictures start at window y 2, so the close button's top-edge sample is (279 +
            // 9, 2 + 3) = (288, 5), the closeTop point of the later tests.
            const QPoint origin(b.left, 2);
            QTest::addRow("%s %s: top", b.name, s.name)
                << s.pointer << origin + QPoint(9, 3) << s.topLeft << 0;
            QTest::addRow("%s %s: left", b.name, s.name)
                << s.pointer << origin + QPoint(2, 9) << s.topLeft << 0;
            QTest::addRow("%s %s: bottom", b.name, s.name)
                << s.pointer << origin + QPoint(9, 16) << s.bottomRight << 0;
            QTest::addRow("%s %s: right", b.name, s.name)
                << s.pointer << origin + QPoint(16, 9) << s.bottomRight << 0;
            QTest::addRow("%s %s: glyph", b.name, s.name)
                << s.pointer << origin + b.glyph << Glyph << 0;
            // Column 5 of row 9 lies beside the glyph and shows the flat band colour in every
            // state.
            QTest::addRow("%s %s: beside the glyph", b.name, s.name)
                << s.pointer << origin + QPoint(5, 9) << Band << 0;
        }
    }
    // These glyph samples are taken with the pointer away, so only the normal look is checked.
    QTest::newRow("close glyph: cross arm")
        << Pointer::Away << QPoint(279 + 7, 2 + 7) << Glyph << 0;
    QTest::newRow("close glyph: open between the arms")
        << Pointer::Away << QPoint(279 + 9, 2 + 7) << Band << 0;
    QTest::newRow("minimize glyph: bar row 10")
        << Pointer::Away << QPoint(259 + 9, 2 + 10) << Glyph << 0;
    QTest::newRow("minimize glyph: nothing above the bar")
        << Pointer::Away << QPoint(259 + 9, 2 + 8) << Band << 0;
}

void TestFrame::pixels() {
    QFETCH(Pointer, pointer);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);

    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    TsuiTitleBar* bar = w.frame->titleBar();
    const QPoint close = w.centreOf(bar->closeButton());
    const QPoint minimize = w.centreOf(bar->minimizeButton());
    // The pointer first goes somewhere neutral: a move to where it already is counts for nothing.
    QTest::mouseMove(w.handle(), QPoint(150, 150));
    // Every case but Away ends with the pointer on a button, which the Down cases also press.
    switch (pointer) {
    case Pointer::Away:
        break;
    case Pointer::OverClose:
        QTest::mouseMove(w.handle(), close);
        break;
    case Pointer::DownOnClose:
        QTest::mouseMove(w.handle(), close);
        QTest::mousePress(w.handle(), Qt::LeftButton, {}, close);
        break;
    case Pointer::OverMinimize:
        QTest::mouseMove(w.handle(), minimize);
        break;
    case Pointer::DownOnMinimize:
        QTest::mouseMove(w.handle(), minimize);
        QTest::mousePress(w.handle(), Qt::LeftButton, {}, minimize);
        break;
    }
    // grab renders the window into a pixmap, so the pixels come from the window's own painting.
    const QImage image = w.window.grab().toImage();
    const QColor seen = image.pixelColor(at);
    QVERIFY2(Near(seen, colour, tolerance),
             qPrintable(u"at %1,%2 saw %3, expected %4"_s.arg(at.x()).arg(at.y()).arg(
                 seen.name(), colour.name())));
    if (pointer == Pointer::DownOnClose || pointer == Pointer::DownOnMinimize)
        QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, QPoint(150, 150));
}

void TestFrame::hotPictureFollowsThePointerAtOnce() {
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    TsuiTitleBar* bar = w.frame->titleBar();
    // Top-edge samples of the two pictures: origin (259, 2) or (279, 2), plus (9, 3).
    const QPoint minimizeTop(259 + 9, 5);
    const QPoint closeTop(279 + 9, 5);

    QTest::mouseMove(w.handle(), w.centreOf(bar->minimizeButton()));
    QImage image = w.window.grab().toImage();
    QCOMPARE(image.pixelColor(minimizeTop), Highlight);
    QCOMPARE(image.pixelColor(closeTop), Band);

    // Straight on, across the 1-px gap.
    QTest::mouseMove(w.handle(), QPoint(278, 10));
    QTest::mouseMove(w.handle(), w.centreOf(bar->closeButton()));
    image = w.window.grab().toImage();
    QCOMPARE(image.pixelColor(minimizeTop), Band);
    QCOMPARE(image.pixelColor(closeTop), Highlight);

    QTest::mouseMove(w.handle(), QPoint(150, 150));
    image = w.window.grab().toImage();
    QCOMPARE(image.pixelColor(closeTop), Band);
}

void TestFrame::pressMovedOffShowsNormalAndClicksNothing() {
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QPoint close = w.centreOf(w.frame->titleBar()->closeButton());
    const QPoint closeTop(279 + 9, 5);
    const QPoint away(150, 10);

    QTest::mouseMove(w.handle(), close);
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, close);
    // At the top edge, Shadow means pressed, Band normal and Highlight hot.
    QCOMPARE(w.window.grab().toImage().pixelColor(closeTop), Shadow);
    QTest::mouseMove(w.handle(), away);
    QCOMPARE(w.window.grab().toImage().pixelColor(closeTop), Band);
    QTest::mouseMove(w.handle(), close);
    QCOMPARE(w.window.grab().toImage().pixelColor(closeTop), Shadow);
    QTest::mouseMove(w.handle(), away);
    // Released off the button; the window staying visible shows that no close happened.
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, away);
    QVERIFY(w.window.isVisible());
    QCOMPARE(w.window.grab().toImage().pixelColor(closeTop), Band);
    // The press is over: the button lights up under the pointer again.
    QTest::mouseMove(w.handle(), close);
    QCOMPARE(w.window.grab().toImage().pixelColor(closeTop), Highlight);
}

void TestFrame::buttonPicturesFollowTheScale_data() {
    // The scales of the screens the window shows on, one after another, and the size each
    // picture is drawn at: twice the 100 % picture on any scaled screen.
    QTest::addColumn<QList<qreal>>("scales");
    QTest::addColumn<QList<int>>("factors");
    QTest::newRow("100 %") << QList<qreal>{1} << QList<int>{1};
    QTest::newRow("100 %, then 200 %, then 100 % again")
        << QList<qreal>{1, 2, 1} << QList<int>{1, 2, 1};
    QTest::newRow("200 %, then 100 %") << QList<qreal>{2, 1} << QList<int>{2, 1};
    // 125 % uses the double-size picture too.
    QTest::newRow("125 %, then 100 %") << QList<qreal>{1.25, 1} << QList<int>{2, 1};
}

void TestFrame::buttonPicturesFollowTheScale() {
    QFETCH(QList<qreal>, scales);
    QFETCH(QList<int>, factors);
    // One set of pictures serves every scale in turn, so going back to 100 % must give the small
    // picture again.
    const TitleButtonPictures pictures(TitleButtonKind::Minimize, TitleButtonLook::Hot);
    for (qsizetype i = 0; i < scales.size(); ++i) {
        const QImage expected =
            TitleButtonPicture(TitleButtonKind::Minimize, TitleButtonLook::Hot, factors[i])
                .convertToFormat(QImage::Format_ARGB32);
        const QImage shown =
            pictures.forScale(scales[i]).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(shown.size() == expected.size() && shown == expected,
                 qPrintable(u"on the screen at %1: %2 x %3"_s.arg(scales[i])
                                .arg(shown.width())
                                .arg(shown.height())));
    }
}

void TestFrame::captionColourFollowsActivation() {
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    const QColor inactive(0x12, 0xC4, 0x2A); // unlike anything else on the band
    w.frame->setInactiveCaptionColor(inactive);
    // A strip of the title bar where the caption's text is drawn.
    const QRect caption(25, 2, 120, 14);

    QImage image = w.window.grab().toImage();
    // More than 10 near-white pixels show the caption drawn in the active colour, and none in the
    // inactive one.
    QVERIFY(CountNear(image, caption, White, 16) > 10);
    QCOMPARE(CountNear(image, caption, inactive, 16), 0);

    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Deactivation arrives through events, so the check retries until it holds.
    QTRY_VERIFY(!w.window.isActiveWindow());
    image = w.window.grab().toImage();
    QCOMPARE(CountNear(image, caption, White, 16), 0);
    QVERIFY(CountNear(image, caption, inactive, 16) > 10);
    // The title bar also reports the colour it now paints the caption in.
    QCOMPARE(w.frame->titleBar()->shownCaptionColor(), inactive);

    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    image = w.window.grab().toImage();
    QVERIFY(CountNear(image, caption, White, 16) > 10);
}

void TestFrame::captionCutAtTheMinimumWidth() {
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    TsuiTitleBar* bar = w.frame->titleBar();
    QCOMPARE(bar->shownCaption(), Title);

    // At the minimum width the title bar is 130 − 2 = 128 wide.
    w.window.resize(130, 32);
    QCOMPARE(w.frame->size(), QSize(130, 32));
    QCOMPARE(bar->width(), 128);
    const QString shown = bar->shownCaption();
    // The shown caption is a prefix of Title followed by "...".
    QVERIFY2(shown.endsWith(u"..."_s) && Title.startsWith(shown.chopped(3)), qPrintable(shown));
    // Nothing of the caption reaches the minimise button, which starts at window x 89.
    const QImage image = w.window.grab().toImage();
    // All 8 pixels at the left of the minimise button are pure band, with no text drawn over them.
    QCOMPARE(CountNear(image, QRect(89, 2, 4, 2), Band, 0), 8);

    // Narrower than the user may make it, to leave no room at all.
    w.window.setMinimumSize(0, 0);
    w.window.resize(70, 32);
    // With no room left, the caption shrinks to the ellipsis alone.
    QCOMPARE(bar->shownCaption(), u"..."_s);
}

void TestFrame::buttonsAct_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<bool>("visible");
    // Closing hides the window; minimising keeps it visible.
    QTest::newRow("close button") << u"close"_s << false << false;
    QTest::newRow("minimise button") << u"minimize"_s << true << true;
    QTest::newRow("window menu: Close") << u"&Close"_s << false << false;
    QTest::newRow("window menu: Minimize") << u"Mi&nimize"_s << true << true;
}

void TestFrame::buttonsAct() {
    QFETCH(QString, how);
    QFETCH(bool, minimized);
    QFETCH(bool, visible);

    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    TsuiTitleBar* bar = w.frame->titleBar();
    // Buttons are clicked after the pointer has moved onto them, as a user's click would be.
    if (how == u"close"_s || how == u"minimize"_s) {
        const QPoint at =
            w.centreOf(how == u"close"_s ? bar->closeButton() : bar->minimizeButton());
        QTest::mouseMove(w.handle(), at);
        QTest::mouseClick(w.handle(), Qt::LeftButton, {}, at);
    } else {
        const QList<QAction*> actions = w.frame->windowMenu()->actions();
        // The menu entries are found by their text, mnemonic ampersand included.
        auto it = std::find_if(actions.begin(), actions.end(),
                               [&](QAction* a) { return a->text() == how; });
        QVERIFY(it != actions.end());
        (*it)->trigger();
    }
    // QTRY_COMPARE retries, since the window state changes through events.
    QTRY_COMPARE(w.window.isMinimized(), minimized);
    QTRY_COMPARE(w.window.isVisible(), visible);
    if (how == u"minimize"_s) {
        // Restored, the button lights up under the pointer again.
        w.window.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        const QPoint minimizeTop(259 + 9, 5);
        // A neutral spot first, so the next move really crosses into the button.
        QTest::mouseMove(w.handle(), QPoint(150, 150));
        QTest::mouseMove(w.handle(), w.centreOf(bar->minimizeButton()));
        QCOMPARE(w.window.grab().toImage().pixelColor(minimizeTop), Highlight);
    }
}

void TestFrame::windowMenuFromControlBoxAndAltSpace_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QPoint>("expectedAt"); // window coordinates of the menu's top-left
    // The control box opens the menu at window (1, 32), Alt+Space at (0, 32); 32 is the title
    // bar's height.
    QTest::newRow("control box") << u"control box"_s << QPoint(1, 32);
    QTest::newRow("Alt+Space, focus in a memo") << u"alt+space"_s << QPoint(0, 32);
}

void TestFrame::windowMenuFromControlBoxAndAltSpace() {
    QFETCH(QString, how);
    QFETCH(QPoint, expectedAt);

    TestWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    if (how == u"control box"_s) {
        const QPoint at = w.centreOf(w.frame->titleBar()->controlBox());
        QTest::mouseMove(w.handle(), at);
        QTest::mouseClick(w.handle(), Qt::LeftButton, {}, at);
    } else {
        w.memo->setFocus();
        // Sent through the window handle, so it arrives as a real key press does, with the memo
        // holding the focus.
        QTest::keyClick(w.handle(), Qt::Key_Space, Qt::AltModifier);
        QCOMPARE(w.memo->toPlainText(), QString()); // the key went to the menu, not the memo
    }
    QMenu* menu = w.frame->windowMenu();
    QTRY_COMPARE(QApplication::activePopupWidget(), menu);
    // Just below the title bar at its left end. The offscreen platform nudges a menu's first
    // showing a frame margin to the right, so the column is checked loosely.
    const QPoint opened = menu->geometry().topLeft() - w.window.mapToGlobal(expectedAt);
    QCOMPARE(opened.y(), 0);
    QVERIFY2(opened.x() >= 0 && opened.x() <= 2, qPrintable(QString::number(opened.x())));

    const QList<QAction*> actions = menu->actions();
    // Four entries: Minimise, a disabled Maximise/Restore, a separator and Close.
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions[0]->text(), u"Mi&nimize"_s);
    QVERIFY(actions[0]->isEnabled());
    QCOMPARE(actions[1]->text(), u"Ma&ximize/Restore"_s);
    QVERIFY(!actions[1]->isEnabled());
    QVERIFY(actions[2]->isSeparator());
    QCOMPARE(actions[3]->text(), u"&Close"_s);
    QVERIFY(actions[3]->isEnabled());
    // Closed before the plain-space check, which needs the focus back in the memo.
    menu->close();

    if (how != u"control box"_s) {
        // A plain space still types.
        QTRY_COMPARE(QApplication::focusWidget(), w.memo);
        QTest::keyClick(w.handle(), Qt::Key_Space);
        QCOMPARE(w.memo->toPlainText(), u" "_s);
        QVERIFY(!QApplication::activePopupWidget());
    }
}

void TestFrame::doubleClickOnTitleBarDoesNothing() {
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QRect before = w.window.geometry();
    // A double click in the middle of the title bar, away from the buttons.
    QTest::mouseDClick(w.handle(), Qt::LeftButton, {}, QPoint(150, 10));
    // A short wait lets any change the double click might cause take effect before the checks.
    QTest::qWait(50);
    QCOMPARE(w.window.geometry(), before);
    QCOMPARE(w.window.windowState(), Qt::WindowNoState);
    QVERIFY(w.window.isVisible());
    QVERIFY(!QApplication::activePopupWidget());
}

void TestFrame::rightClickShowsThePopupMenu_data() {
    QTest::addColumn<QPoint>("at");
    QTest::newRow("title bar") << QPoint(150, 10);
    QTest::newRow("frame body") << QPoint(150, 170);
    // The label spans (170, 60) to (229, 75), so (180, 65) is on it.
    QTest::newRow("label, which passes it on") << QPoint(180, 65);
}

void TestFrame::rightClickShowsThePopupMenu() {
    QFETCH(QPoint, at);
    TestWindow w;
    QMenu popup;
    popup.addAction(u"TXT Metin Yükle"_s);
    // The frame shows this menu on a right click on it.
    w.frame->setPopupMenu(&popup);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));

    const QRect before = w.window.geometry();
    QTest::mouseMove(w.handle(), at);
    QTest::mouseClick(w.handle(), Qt::RightButton, {}, at);
    QTRY_COMPARE(QApplication::activePopupWidget(), &popup);
    // The popup opens with its top-left at the click point.
    QCOMPARE(popup.geometry().topLeft(), w.window.mapToGlobal(at));
    popup.close();
    QCOMPARE(w.window.geometry(), before); // a right-button drag moves nothing
}

void TestFrame::dragTitleBarMovesWindow_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("normal window follows")
        << QPoint(150, 10) << Qt::LeftButton << false << QPoint(20, 15);
    QTest::newRow("maximised window stays")
        << QPoint(150, 10) << Qt::LeftButton << true << QPoint(0, 0);
    // Below the title bar only the edge drags; a label passes its press on to the frame.
    QTest::newRow("the body stays") << QPoint(250, 150) << Qt::LeftButton << false << QPoint(0, 0);
    // (200, 68) lies on the label.
    QTest::newRow("a label stays") << QPoint(200, 68) << Qt::LeftButton << false << QPoint(0, 0);
    // The right button opens the menu; it drags nothing.
    QTest::newRow("right button on the title bar stays")
        << QPoint(150, 10) << Qt::RightButton << false << QPoint(0, 0);
}

void TestFrame::dragTitleBarMovesWindow() {
    // The offscreen platform moves no window itself, so this is the window's own fallback.
    QFETCH(QPoint, press);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, maximized);
    QFETCH(QPoint, moved);
    TestWindow w;
    if (maximized)
        w.window.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Maximising completes through events, so this waits for it.
    QTRY_COMPARE(w.window.isMaximized(), maximized);
    const QPoint before = w.window.pos();

    QTest::mousePress(w.handle(), button, {}, press);
    QTest::mouseMove(w.handle(), press + QPoint(20, 15));
    // The window moves during the drag, before the release.
    QCOMPARE(w.window.pos(), before + moved);
    // Released where the pointer is: the same place on the screen, now nearer the window's corner.
    QTest::mouseRelease(w.handle(), button, {}, press + QPoint(20, 15) - moved);
    QCOMPARE(w.window.pos(), before + moved);
    // The drag ended with the release: the pointer moves on alone.
    QTest::mouseMove(w.handle(), press + QPoint(60, 40) - moved);
    QCOMPARE(w.window.pos(), before + moved);
}

void TestFrame::dragEdgeResizesWindow_data() {
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("moved");

    // x 298 lies within the right edge; dragging 50 further gives a width of 350.
    QTest::newRow("right edge") << QPoint(298, 100) << QPoint(50, 0) << QSize(350, 200)
                                << QPoint(0, 0);
    QTest::newRow("bottom edge") << QPoint(150, 198) << QPoint(0, 40) << QSize(300, 240)
                                 << QPoint(0, 0);
    // Dragging the left edge 30 to the right narrows the window to 270 and moves it 30 to the
    // right.
    QTest::newRow("left edge") << QPoint(1, 100) << QPoint(30, 0) << QSize(270, 200)
                               << QPoint(30, 0);
    // y 1 is on the title bar, yet the edge wins over the title-bar drag: the window grows 20
    // upward and moves with it.
    QTest::newRow("top edge, over the title bar")
        << QPoint(150, 1) << QPoint(0, -20) << QSize(300, 220) << QPoint(0, -20);
    // A −400 drag would give a negative size; the window stops at its minimum, 130 × 32.
    QTest::newRow("bottom-right corner, down to the minimum")
        << QPoint(298, 198) << QPoint(-400, -400) << QSize(130, 32) << QPoint(0, 0);
    // Stopped at the minimum, the window shrinks by 300 − 130 = 170 and 200 − 32 = 168, and its
    // top-left moves by just those amounts, not by 400.
    QTest::newRow("top-left corner, down to the minimum")
        << QPoint(1, 1) << QPoint(400, 400) << QSize(130, 32) << QPoint(170, 168);
}

void TestFrame::dragEdgeResizesWindow() {
    QFETCH(QPoint, press);
    QFETCH(QPoint, delta);
    QFETCH(QSize, size);
    QFETCH(QPoint, moved);

    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QPoint before = w.window.pos();
    const QRect memo = w.memo->geometry();

    QTest::mouseMove(w.handle(), press);
    QTest::mousePress(w.handle(), Qt::LeftButton, {}, press);
    QTest::mouseMove(w.handle(), press + delta);
    // Released at the screen point the drag ended on, given in the moved window's coordinates.
    QTest::mouseRelease(w.handle(), Qt::LeftButton, {}, press + delta - moved);

    QCOMPARE(w.window.size(), size);
    QCOMPARE(w.window.pos(), before + moved);
    // The frame keeps filling the window.
    QCOMPARE(w.frame->geometry(), QRect(QPoint(0, 0), size));
    // The title bar spans the width inside the 1-px outline and is 32 high.
    QCOMPARE(w.frame->titleBar()->geometry(), QRect(1, 0, size.width() - 2, 32));
    // The close button's right edge sits 4 px in from the window's right: 296 at a width of 300.
    QCOMPARE(w.frame->titleBar()->closeButton()->geometry().right(), size.width() - 4);
    // Resizing leaves the memo's geometry unchanged.
    QCOMPARE(w.memo->geometry(), memo);
}

void TestFrame::resizeArrowOnlyOverTheEdge_data() {
    // Where the pointer goes, in turn, and the cursor a control under it shows at the end.
    QTest::addColumn<QList<QPoint>>("path");
    QTest::addColumn<Qt::CursorShape>("memo");
    QTest::addColumn<Qt::CursorShape>("frame");
    // The memo starts 8 px in from the window's left, past the 4-px edge.
    QTest::newRow("on the left edge beside the memo")
        << QList<QPoint>{{150, 150}, {2, 60}} << Qt::SizeHorCursor << Qt::SizeHorCursor;
    // At (9, 60) the pointer is over the memo, one pixel past its left side.
    QTest::newRow("from the left edge into the memo")
        << QList<QPoint>{{150, 150}, {2, 60}, {9, 60}} << Qt::ArrowCursor << Qt::ArrowCursor;
    // (1, 198) is the bottom-left corner; (9, 138) lies inside the memo, which ends at y 139.
    QTest::newRow("from the bottom-left corner into the memo")
        << QList<QPoint>{{150, 150}, {1, 198}, {9, 138}} << Qt::ArrowCursor << Qt::ArrowCursor;
    // (6, 160) is past the edge but below the memo, on the frame's body.
    QTest::newRow("from the left edge into the body")
        << QList<QPoint>{{150, 150}, {2, 160}, {6, 160}} << Qt::ArrowCursor << Qt::ArrowCursor;
}

void TestFrame::resizeArrowOnlyOverTheEdge() {
    QFETCH(QList<QPoint>, path);
    QFETCH(Qt::CursorShape, memo);
    QFETCH(Qt::CursorShape, frame);
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Only the cursor after the last move is checked.
    for (const QPoint at : path)
        QTest::mouseMove(w.handle(), at);
    // The memo's own frame shows the cursor it inherits; its text area has its own.
    QCOMPARE(w.memo->cursor().shape(), memo);
    QCOMPARE(w.frame->cursor().shape(), frame);
}

void TestFrame::windowDefinitionSetsProperties_data() {
    // The window definition sets the frame's look by property name.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QFont font(u"Tahoma"_s);
    font.setPixelSize(11);
    font.setBold(true);
    QTest::newRow("Color") << QByteArray("Color") << QVariant(QColor(0xE8, 0xE8, 0xE8));
    QTest::newRow("BorderColor") << QByteArray("BorderColor") << QVariant(QColor(Qt::black));
    QTest::newRow("BorderWidth") << QByteArray("BorderWidth") << QVariant(1);
    QTest::newRow("TitleBarDrawAppIcon") << QByteArray("TitleBarDrawAppIcon") << QVariant(true);
    QTest::newRow("TitleFont") << QByteArray("TitleFont") << QVariant(font);
    QTest::newRow("TitleFontColor") << QByteArray("TitleFontColor") << QVariant(QColor(Qt::white));
    QTest::newRow("InactiveCaptionColor")
        << QByteArray("InactiveCaptionColor") << QVariant(QColor(Qt::gray));
    QTest::newRow("Caption") << QByteArray("Caption") << QVariant(u"Başlık"_s);
}

void TestFrame::windowDefinitionSetsProperties() {
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    TestWindow w;
    // setProperty returns true only for a property the class declares; an unknown name would
    // become a dynamic property and return false.
    QVERIFY(w.frame->setProperty(name.constData(), value));
    // The value reads back unchanged.
    QCOMPARE(w.frame->property(name.constData()), value);
}

void TestFrame::frameTakesOverTheWindow() {
    TestWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // The window has no system frame, yet its type stays Qt::Window.
    QVERIFY(w.window.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w.window.windowType(), Qt::Window);
    // The frame fills the whole window from its origin.
    QCOMPARE(w.frame->geometry(), QRect(QPoint(0, 0), WindowSize));
    // The title bar lies under every control, so the controls' places are the window's.
    QCOMPARE(w.frame->children().indexOf(w.frame->titleBar()), 0);
    // (150, 10) of the frame falls on the title bar.
    QCOMPARE(w.frame->childAt(150, 10), w.frame->titleBar());
    // (10, 45) falls inside the memo, which starts at (8, 40), and reaches its viewport.
    QCOMPARE(w.frame->childAt(10, 45), w.memo->viewport());
    // The caption font is the title bar's own; the controls keep the window's font.
    w.frame->setTitleFont(QFont(u"Tahoma"_s, 30));
    QCOMPARE(w.frame->font(), w.window.font());
    QCOMPARE(w.memo->font(), w.window.font());
    // The caption is the window's title, both ways.
    QCOMPARE(w.frame->caption(), Title);
    w.frame->setCaption(u"Yeni başlık"_s);
    // Setting the frame's caption sets the window title.
    QCOMPARE(w.window.windowTitle(), u"Yeni başlık"_s);
    w.window.setWindowTitle(Title);
    // Setting the window title in turn reaches the title bar's caption.
    QCOMPARE(w.frame->titleBar()->caption(), Title);
    // Neither the frame nor the title bar takes the focus. Screen readers hear the title once,
    // from the window, which reads as a window though the window system's title bar is gone;
    // then the buttons' names.
    QCOMPARE(w.frame->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.frame->titleBar()->closeButton()->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w.window);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), Title);
    // From the window, screen readers walk into the frame and on to the controls.
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(w.frame);
    QVERIFY(window->childCount() > 0);
    QVERIFY(window->indexOfChild(frame) >= 0);
    QCOMPARE(window->child(window->indexOfChild(frame)), frame);
    // childAt takes screen coordinates; the memo's point leads to the frame.
    QCOMPARE(window->childAt(w.frame->mapToGlobal(QPoint(10, 45)).x(),
                             w.frame->mapToGlobal(QPoint(10, 45)).y()),
             frame);
    for (QWidget* part :
         {static_cast<QWidget*>(w.frame), static_cast<QWidget*>(w.frame->titleBar())})
        QCOMPARE(QAccessible::queryAccessibleInterface(part)->text(QAccessible::Name), QString());
    // The buttons carry Turkish accessible names.
    QCOMPARE(w.frame->titleBar()->closeButton()->accessibleName(), u"Kapat"_s);
    QCOMPARE(w.frame->titleBar()->minimizeButton()->accessibleName(), u"Simge durumuna küçült"_s);
    QAccessibleInterface* close =
        QAccessible::queryAccessibleInterface(w.frame->titleBar()->closeButton());
    QVERIFY(close);
    QCOMPARE(close->text(QAccessible::Name), u"Kapat"_s);
    // The close button reads as a button with that name.
    QCOMPARE(close->role(), QAccessible::Button);
}

void TestFrame::windowAskedAboutBeforeItsFrameReadsAsAWindow() {
    QWidget window;
    TsuiForm::prepareWindow(&window);
    // A toolkit may ask for a window's interface before the window definition has made its frame
    // (Qt 6.8 does when the title is set), and keeps the answer; the frame makes it ask again.
    QVERIFY(QAccessible::queryAccessibleInterface(&window));
    auto* frame = new TsuiForm(&window);
    frame->setCaption(Title);
    // Asked again after the frame and its caption: the answer now has the window role, the title
    // as its name and the frame as its one child.
    QAccessibleInterface* asked = QAccessible::queryAccessibleInterface(&window);
    QVERIFY(asked);
    QCOMPARE(asked->role(), QAccessible::Window);
    QCOMPARE(asked->text(QAccessible::Name), Title);
    QCOMPARE(asked->childCount(), 1);
}

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
