// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fonts.h"
#include "PlainOutline.h"
#include "TAdvSmoothPanel.h"
#include "TXiButton.h"
#include "TsuiGroupBox.h"
#include "TsuiMemo.h"

#include <QCursor>
#include <QEnterEvent>
#include <QHash>
#include <QPainter>
#include <QTest>
#include <qdrawutil.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Blends two opaque colours channel by channel in floating point: t = 0 gives from, t = 1 gives
// to, and t = 0.5 between 0x000000 and 0xFFFFFF gives about 0x808080.
QColor Mix(QRgb from, QRgb to, double t) {
    const QColor a(from), b(to);
    return QColor::fromRgbF(float(a.redF() + t * (b.redF() - a.redF())),
                            float(a.greenF() + t * (b.greenF() - a.greenF())),
                            float(a.blueF() + t * (b.blueF() - a.blueF())));
}

// The button's gradient runs from the centre of its top row to the centre of its bottom row.
QColor ButtonRow(QRgb face, QRgb grad, int row) {
    // The button is 32 px high, so rows run 0 to 31 and row / 31 puts row 0 on the face colour and
    // row 31 on the gradient colour; row 16 lands at t ≈ 0.516.
    return Mix(face, grad, row / 31.0);
}

// Where the dark caption pixels lie inside the button, away from its ring and bevel.
QRect DarkPixels(const QImage& image) {
    // Grows one bounding box out of every pixel darker than grey 80, skipping a 3-px margin so the
    // ring, bevel and focus mark never count; with no dark pixel the box stays empty.
    QRect found;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < 80)
                found |= QRect(x, y, 1, 1);
    return found;
}

// The window's background colour; probes expect it wherever a control leaves a pixel unpainted or
// must paint over what lies beneath.
const QRgb Ground = 0xE8E8E8;

} // namespace

// What each control looks like in each state, probed on grabbed images.
class TestControlLook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void probes_data();
    void probes();
    void pressedCaptionMovesOneDownRight();
    void outlineAsTheToolkitDrawsIt_data();
    void outlineAsTheToolkitDrawsIt();

private:
    // Each state gets a fresh 80 x 32 button, so focus, pressing or hovering from one scene never
    // carries into the next.
    QImage buttonIn(const std::function<void(TXiButton*)>& state);

    QWidget* m_window = nullptr;
    // Images grabbed once in initTestCase, keyed by the scene names that probes_data refers to.
    QHash<QString, QImage> m_scenes;
};

QImage TestControlLook::buttonIn(const std::function<void(TXiButton*)>& state) {
    auto* button = new TXiButton(m_window);
    button->setGeometry(0, 0, 80, 32);
    button->setCaption(u"Sınavı Başlat"_s);
    button->show();
    // The state is applied after show(), so the grab below renders the button as that state leaves
    // it.
    state(button);
    QImage image = button->grab().toImage();
    delete button;
    return image;
}

// The window is shown, activated and filled with Ground first: focus scenes need an active window,
// and every scene's background probes compare against Ground.
void TestControlLook::initTestCase() {
    RegisterFonts();
    m_window = new QWidget;
    m_window->resize(320, 260);
    m_window->setStyleSheet(QString());
    QPalette ground = m_window->palette();
    ground.setColor(QPalette::Window, QColor(Ground));
    m_window->setPalette(ground);
    m_window->setAutoFillBackground(true);
    m_window->show();
    m_window->activateWindow();
    // Without an active window setFocus would not give the button the focus, and the focused
    // scenes would show no focus mark.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // Keep the pointer off the controls, so that none shows its hot look unasked.
    QCursor::setPos(m_window->mapToGlobal(QPoint(310, 250)));

    m_scenes[u"button normal"_s] = buttonIn([](TXiButton*) {});
    // The pointer is parked away from the button, so the hot look is called up by sending the
    // enter event straight to it.
    m_scenes[u"button hot"_s] = buttonIn([](TXiButton* b) {
        QEnterEvent enter(QPointF(40, 16), QPointF(40, 16), b->mapToGlobal(QPointF(40, 16)));
        QCoreApplication::sendEvent(b, &enter);
    });
    m_scenes[u"button pressed"_s] = buttonIn([](TXiButton* b) { b->setDown(true); });
    m_scenes[u"button focused"_s] = buttonIn([](TXiButton* b) {
        b->setFocus();
        QVERIFY(b->hasFocus());
    });
    m_scenes[u"button pressed, focused"_s] = buttonIn([](TXiButton* b) {
        b->setFocus();
        b->setDown(true);
    });
    m_scenes[u"button disabled"_s] = buttonIn([](TXiButton* b) { b->setEnabled(false); });

    // A panel over something black: its corners and shadow band must hide it.
    {
        // A black widget under the panel makes any pixel the panel fails to paint show up as black
        // in its grab, where the probes expect Ground.
        auto* black = new QWidget(m_window);
        black->setGeometry(0, 0, 281, 241);
        QPalette night = black->palette();
        night.setColor(QPalette::Window, Qt::black);
        black->setPalette(night);
        black->setAutoFillBackground(true);
        auto* panel = new TAdvSmoothPanel(black);
        panel->setGeometry(20, 20, 241, 201);
        panel->setCaptionText(u"Saat"_s);
        black->show();
        m_scenes[u"panel"_s] = panel->grab().toImage();
        delete black;
    }
    {
        // Grabbed through the window rather than from the box itself, so pixels the box leaves
        // unpainted show the window's ground.
        auto* group = new TsuiGroupBox(m_window);
        group->setGeometry(10, 10, 200, 60);
        group->setUIStyle(TsuiStyled::WinXP);
        group->setFont(PixelFont(u"Tahoma"_s, 13, true));
        group->setCaption(u"Sınav Ekranı"_s);
        group->show();
        m_scenes[u"group box, WinXP"_s] = m_window->grab(QRect(10, 10, 200, 60)).toImage();
        delete group;
    }
    {
        auto* memo = new TsuiMemo(m_window);
        memo->setGeometry(0, 0, 200, 60);
        memo->setText(u"yazı"_s);
        memo->show();
        m_scenes[u"memo"_s] = memo->grab().toImage();
        delete memo;
    }
}

// Deleting the window deletes any children still parented to it; each scene's control has already
// been deleted.
void TestControlLook::cleanupTestCase() {
    delete m_window;
}

void TestControlLook::probes_data() {
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");
    // Each channel may differ by this much; zero means an exact match, and alpha is never
    // compared.
    QTest::addColumn<int>("tolerance"); // per channel

    const auto probe = [](const char* what, const QString& scene, QPoint at, QColor expected,
                          int tolerance = 0) {
        QTest::newRow(what) << scene << at << expected << tolerance;
    };
    const QString normal = u"button normal"_s, hot = u"button hot"_s;
    const QString pressed = u"button pressed"_s, focused = u"button focused"_s;
    const QString disabled = u"button disabled"_s;

    // Ring, bevel and focus-mark colours are exact; gradient rows allow 2 per channel for rounding
    // in the blend.
    probe("button normal: border ring", normal, {0, 16}, QColor(0x646400));
    probe("button normal: bevel top is light", normal, {40, 1}, QColor(0xFFFFF2));
    probe("button normal: bevel left is light", normal, {1, 16}, QColor(0xFFFFF2));
    probe("button normal: bevel bottom is dark", normal, {40, 30}, QColor(0xBBBB00));
    probe("button normal: bevel right is dark", normal, {78, 16}, QColor(0xBBBB00));
    // Rows 2 and 29 lie just inside the 2-px bevel, near the two ends of the 0-to-31 gradient.
    probe("button normal: gradient, top row inside the bevel", normal, {5, 2},
          ButtonRow(0xFFFFF0, 0xF9D820, 2), 2);
    probe("button normal: gradient, bottom row inside the bevel", normal, {5, 29},
          ButtonRow(0xFFFFF0, 0xF9D820, 29), 2);
    probe("button normal: no focus mark without the focus", normal, {3, 16},
          ButtonRow(0xFFFFF0, 0xF9D820, 16), 2);
    probe("button hot: bevel top", hot, {40, 1}, QColor(0xFFFFCC));
    probe("button hot: gradient, top row", hot, {5, 2}, ButtonRow(0xFFFCD5, 0xDCBC05, 2), 2);
    probe("button hot: gradient, bottom row", hot, {5, 29}, ButtonRow(0xFFFCD5, 0xDCBC05, 29), 2);
    probe("button pressed: bevel top reads sunken", pressed, {40, 1}, QColor(0x848400));
    probe("button pressed: bevel bottom reads sunken", pressed, {40, 30}, QColor(0xFFF366));
    probe("button pressed: gradient, top row", pressed, {5, 2}, ButtonRow(0xF5D105, 0xFBF066, 2),
          2);
    // The focus mark is a 1-px ring 3 px inside the edges: x 3, y 3, and at the far corner x 76
    // (80 - 4), y 28 (32 - 4); the probe at x 4 shows only the gradient.
    probe("button focused: focus mark 3 px inside, left", focused, {3, 16}, QColor(0xBBBB00));
    probe("button focused: focus mark 3 px inside, top", focused, {40, 3}, QColor(0xBBBB00));
    probe("button focused: focus mark 3 px inside, bottom right", focused, {76, 28},
          QColor(0xBBBB00));
    probe("button focused: nothing 4 px inside", focused, {4, 16},
          ButtonRow(0xFFFFF0, 0xF9D820, 16), 2);
    probe("button pressed and focused: focus mark stays", u"button pressed, focused"_s, {3, 16},
          QColor(0xBBBB00));
    probe("button disabled: border ring", disabled, {0, 16}, QColor(0x808080));
    probe("button disabled: bevel top", disabled, {40, 1}, QColor(0xFFFFFF));
    probe("button disabled: bevel bottom", disabled, {40, 30}, QColor(0xD2D2D2));

    // The panel is 241 x 201; its body 230 x 190 at the top-left, the shadow 10 px lower right.
    const QString panel = u"panel"_s;
    // The underline's row is taken from the same geometry function the panel uses, for its 230 x
    // 190 body, so the probes follow any change in font metrics.
    const int underline =
        SmoothCaptionGeometryFor(QRect(0, 0, 230, 190), PixelFont(u"Tahoma"_s, 16), u"Saat"_s)
            .underline.y1();
    probe("panel: top-left corner shows the ground", panel, {0, 0}, QColor(Ground));
    probe("panel: top-right corner shows the ground", panel, {240, 0}, QColor(Ground));
    probe("panel: bottom-left corner shows the ground", panel, {0, 200}, QColor(Ground));
    probe("panel: ground beside the shadow's start", panel, {236, 2}, QColor(Ground));
    // The shadow band is compared to mid-grey with a tolerance of 6, to allow for its shading.
    probe("panel: shadow band on the right", panel, {234, 100}, QColor(0x808080), 6);
    probe("panel: shadow band at the bottom", panel, {120, 194}, QColor(0x808080), 6);
    // The body's upper half is a 95-row gradient ending at 0xC7D8ED, and the lower half starts at
    // that same colour, so rows 94 and 95 match across the seam.
    probe("panel: body seam, last upper row", panel, {120, 94}, QColor(0xC7D8ED), 2);
    probe("panel: body seam, first lower row", panel, {120, 95}, QColor(0xC7D8ED), 2);
    probe("panel: body bottom border", panel, {120, 189}, QColor(0x8DB2E3), 3);
    probe("panel: body right border", panel, {229, 100}, QColor(0x8DB2E3), 3);
    probe("panel: caption underline, 2 px inside the body's left", panel, {2, underline},
          QColor(0x1C72B0));
    probe("panel: caption underline, 2 px inside the body's right", panel, {227, underline},
          QColor(0x1C72B0));
    // Sampled at the pixel's centre: the upper gradient spans rows 0 to 94, so row r sits at t =
    // (r + 0.5) / 95.
    probe("panel: fill just past the underline's end", panel, {228, underline},
          Mix(0xE9F1FA, 0xC7D8ED, (underline + 0.5) / 95), 2);

    // The group box is 200 x 60 with a 13-px caption: its top line runs at y 6.
    const QString group = u"group box, WinXP"_s;
    probe("group box WinXP: left line", group, {0, 30}, QColor(0x686868));
    probe("group box WinXP: bottom line", group, {100, 59}, QColor(0x686868));
    probe("group box WinXP: top line left of the caption", group, {2, 6}, QColor(0x686868));
    // The line stops short of the caption: x 2 is drawn, x 4 already shows the ground.
    probe("group box WinXP: top line open before the caption", group, {4, 6}, QColor(Ground));
    probe("group box WinXP: top line right of the caption", group, {195, 6}, QColor(0x686868));
    probe("group box WinXP: no background of its own", group, {100, 40}, QColor(Ground));

    probe("memo: 1-px black outline", u"memo"_s, {0, 30}, QColor(Qt::black));
    probe("memo: then 1 px of its background", u"memo"_s, {1, 30}, QColor(Qt::white));
}

// Compares one pixel of a grabbed scene with its expected colour, channel by channel, within the
// row's tolerance.
void TestControlLook::probes() {
    QFETCH(QString, scene);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    QFETCH(int, tolerance);

    // A misspelt scene name yields a null image, reported by name rather than as a pixel mismatch.
    const QImage& image = m_scenes.value(scene);
    QVERIFY2(!image.isNull(), qPrintable(u"no scene "_s + scene));
    const QColor seen = image.pixelColor(at);
    const bool close = qAbs(seen.red() - expected.red()) <= tolerance &&
                       qAbs(seen.green() - expected.green()) <= tolerance &&
                       qAbs(seen.blue() - expected.blue()) <= tolerance;
    QVERIFY2(close, qPrintable(u"%1 at (%2, %3): seen %4, expected %5 ± %6"_s.arg(
                        scene, QString::number(at.x()), QString::number(at.y()), seen.name(),
                        expected.name(), QString::number(tolerance))));
}

// The bounding box of the caption's dark pixels must move exactly one pixel right and one down
// when pressed, with the same size.
void TestControlLook::pressedCaptionMovesOneDownRight() {
    const QRect normal = DarkPixels(m_scenes.value(u"button normal"_s));
    const QRect pressed = DarkPixels(m_scenes.value(u"button pressed"_s));
    // A box wider than 30 px shows the caption was actually found; an empty box on both sides
    // would otherwise compare equal.
    QVERIFY(normal.width() > 30); // the caption was found
    QCOMPARE(pressed, normal.translated(1, 1));
}

void TestControlLook::outlineAsTheToolkitDrawsIt_data() {
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("clipped");
    QTest::addColumn<bool>("antialiased");

    const QColor black(Qt::black);
    // Half-transparent red: a pixel painted twice blends darker than one painted once, so the
    // exact image comparison catches overlapping strokes.
    const QColor translucent(255, 0, 0, 128);
    QTest::newRow("frame") << QRect(0, 0, 40, 30) << 1 << black << false << false;
    QTest::newRow("thick, inside")
        << QRect(3, 2, 20, 15) << 3 << QColor(0x686868) << false << false;
    QTest::newRow("one row") << QRect(2, 2, 10, 1) << 1 << black << false << false;
    QTest::newRow("one column") << QRect(2, 2, 1, 10) << 1 << black << false << false;
    QTest::newRow("two rows") << QRect(2, 2, 10, 2) << 1 << black << false << false;
    QTest::newRow("two by two") << QRect(2, 2, 2, 2) << 1 << black << false << false;
    // With a 3-px line in a 6 x 5 rectangle, the rings from opposite sides meet and overlap in the
    // middle.
    QTest::newRow("rings meet") << QRect(2, 2, 6, 5) << 3 << black << false << false;
    QTest::newRow("no line") << QRect(2, 2, 6, 5) << 0 << black << false << false;
    QTest::newRow("translucent") << QRect(1, 1, 12, 9) << 2 << translucent << false << false;
    // The clip cuts a gap out of the top edge, as a group box's caption does, and both drawings
    // must leave the same pixels untouched.
    QTest::newRow("gap for a caption") << QRect(0, 4, 30, 20) << 1 << black << true << false;
    QTest::newRow("antialiased") << QRect(1, 1, 12, 9) << 1 << black << false << true;
}

// Pixel for pixel the toolkit's plain rectangle, in a translated painter as a widget gets it.
void TestControlLook::outlineAsTheToolkitDrawsIt() {
    QFETCH(QRect, rect);
    QFETCH(int, lineWidth);
    QFETCH(QColor, color);
    QFETCH(bool, clipped);
    QFETCH(bool, antialiased);

    // Both drawings start from the same ground colour, translation, render hints and clip, so any
    // difference in the images comes from the drawing call alone.
    const auto paint = [&](const std::function<void(QPainter*)>& draw) {
        QImage image(48, 36, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0xE8E8E8));
        QPainter p(&image);
        // A widget's painter usually arrives translated; the offset of (2, 1) checks that the
        // outline follows the transform as the toolkit's function does.
        p.translate(2, 1);
        p.setRenderHint(QPainter::Antialiasing, antialiased);
        if (clipped)
            p.setClipRegion(QRegion(0, 0, 48, 36).subtracted(QRect(5, 0, 10, 6)));
        draw(&p);
        return image;
    };
    const QImage toolkit = paint([&](QPainter* p) { qDrawPlainRect(p, rect, color, lineWidth); });
    const QImage ours = paint([&](QPainter* p) { DrawPlainOutline(p, rect, color, lineWidth); });
    // Exact, pixel for pixel: no tolerance is allowed between the two images.
    QCOMPARE(ours, toolkit);
}

QTEST_MAIN(TestControlLook)
#include "tst_controllook.moc"
