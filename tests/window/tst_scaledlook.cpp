// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeExam.h"
#include "Fonts.h"
#include "Form1Controls.h"
#include "TitlePictures.h"
#include "TsuiTitleBar.h"
#include "Unit1.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// The main window at the scale the test runs at (QT_SCALE_FACTOR, 1.25, 1.5 or 2), against the same
// window painted at 100 % by the run at that scale. Every device pixel of a line, an edge or a flat
// surface must have the colour of a logical pixel it covers (at 1.25 and 1.5, or of one next to
// those): a 1-px line becomes whole device pixels wide, never a blend of its colour and its
// neighbour's. At 2 each logical pixel is exactly a 2 x 2 block. Text, the icon and the
// title-button glyphs are drawn afresh at the scale and are left out here.
class TestScaledLook : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowSize();
    void noBlendedLines_data();
    void noBlendedLines();
    void titleButtonsAndIconDrawnFine();
    void bitmapFaceLeftOutWhenScaled();

private:
    QImage deviceArea(QWidget* widget, const QRect& logical) const;
    qreal m_scale = 1;
    QImage m_scaled;
    QImage m_reference;
    FakeClock m_clock;
    std::unique_ptr<TForm1> m_form;
};

void TestScaledLook::initTestCase() {
    m_scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    m_form = std::make_unique<TForm1>(m_clock, exam::TimeDisplay(u"HH:mm:ss"_s));
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_scaled = m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The window at 100 % is taken by the run at that scale, which keeps it for the others: a
    // window painted at one scale cannot be painted at another in the same process.
    const QString reference = qEnvironmentVariable("TV_SCALED_REFERENCE");
    QVERIFY2(!reference.isEmpty(), "TV_SCALED_REFERENCE names the picture of the window at 100 %");
    // At 100 % the picture is read back, so that the rows below see what the other scales will
    // compare against; what pins the window at 100 % itself are the title buttons and the face.
    if (m_scale == 1)
        QVERIFY(m_scaled.save(reference));
    m_reference = QImage(reference).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(m_reference.size(), QSize(1044, 632));
}

void TestScaledLook::windowSize() {
    QCOMPARE(m_form->size(), QSize(1044, 632));
    QCOMPARE(m_scaled.devicePixelRatio(), m_scale);
    QCOMPARE(m_scaled.size(), QSize(qRound(1044 * m_scale), qRound(632 * m_scale)));
}

void TestScaledLook::noBlendedLines_data() {
    QTest::addColumn<QRect>("area"); // logical pixels
    // The outline and the title band away from the icon, the caption and the buttons.
    QTest::newRow("outline, left") << QRect(0, 0, 3, 632);
    QTest::newRow("outline, right") << QRect(1041, 40, 3, 592);
    QTest::newRow("outline, bottom") << QRect(0, 629, 1044, 3);
    QTest::newRow("title band") << QRect(200, 0, 700, 32);
    QTest::newRow("title band, where the left end meets the middle") << QRect(90, 16, 16, 16);
    QTest::newRow("title band, where the right end meets the middle") << QRect(900, 0, 100, 18);
    QTest::newRow("title tab under the buttons") << QRect(940, 18, 104, 14);
    // Group boxes and memos: frame lines, outlines, the gap between them.
    QTest::newRow("answer area, left edges") << QRect(6, 50, 10, 240);
    QTest::newRow("answer area, bottom edges") << QRect(20, 290, 1000, 10);
    QTest::newRow("time box, left edge") << QRect(6, 312, 8, 24);
    QTest::newRow("time box, bottom edge") << QRect(20, 330, 540, 7);
    QTest::newRow("exam text, right edges") << QRect(1030, 350, 14, 280);
    QTest::newRow("exam text, bottom edges") << QRect(20, 618, 1000, 14);
    QTest::newRow("start button, border") << QRect(574, 302, 84, 4);
}

void TestScaledLook::noBlendedLines() {
    QFETCH(QRect, area);
    const QRect device(std::floor(area.left() * m_scale), std::floor(area.top() * m_scale),
                       std::ceil(area.width() * m_scale), std::ceil(area.height() * m_scale));
    const QRect inside = m_scaled.rect().intersected(device);
    const int slack = m_scale == std::floor(m_scale) ? 0 : 1;
    int wrong = 0;
    QString first;
    for (int dy = inside.top(); dy <= inside.bottom(); ++dy) {
        for (int dx = inside.left(); dx <= inside.right(); ++dx) {
            const QRgb seen = m_scaled.pixel(dx, dy) & 0xFFFFFF;
            // The logical pixels this device pixel covers; at a fractional scale a line may be
            // snapped to the device pixel next to them, so their neighbours count too.
            const int x0 = std::max(0, int(std::floor(dx / m_scale)) - slack);
            const int x1 = std::min(1043, int(std::ceil((dx + 1) / m_scale)) - 1 + slack);
            const int y0 = std::max(0, int(std::floor(dy / m_scale)) - slack);
            const int y1 = std::min(631, int(std::ceil((dy + 1) / m_scale)) - 1 + slack);
            bool found = false;
            for (int y = y0; y <= y1 && !found; ++y)
                for (int x = x0; x <= x1 && !found; ++x)
                    found = (m_reference.pixel(x, y) & 0xFFFFFF) == seen;
            if (!found && wrong++ == 0)
                first = u"device %1,%2 is #%3, logical %4,%5 is #%6"_s.arg(dx)
                            .arg(dy)
                            .arg(seen, 6, 16, QChar(u'0'))
                            .arg(x0)
                            .arg(y0)
                            .arg(m_reference.pixel(x0, y0) & 0xFFFFFF, 6, 16, QChar(u'0'));
        }
    }
    QVERIFY2(wrong == 0, qPrintable(u"%1 blended pixels; %2"_s.arg(wrong).arg(first)));
}

QImage TestScaledLook::deviceArea(QWidget* widget, const QRect& logical) const {
    // The device pixels wholly inside the logical rectangle.
    const QPoint at = widget->mapTo(m_form.get(), logical.topLeft());
    const int left = int(std::ceil(at.x() * m_scale));
    const int top = int(std::ceil(at.y() * m_scale));
    const int right = int(std::floor((at.x() + logical.width()) * m_scale));
    const int bottom = int(std::floor((at.y() + logical.height()) * m_scale));
    return m_scaled.copy(left, top, right - left, bottom - top);
}

// The title buttons come from the pictures drawn for twice the scale, not from the 100 % ones
// enlarged; the icon from its 32-pixel image, not its 16-pixel one. At 100 % the buttons are the
// 100 % pictures, pixel for pixel.
void TestScaledLook::titleButtonsAndIconDrawnFine() {
    TsuiTitleBar* bar = Form1Controls(*m_form).suiForm1->titleBar();
    const QImage fine =
        TitleButtonPicture(TitleButtonKind::Close, TitleButtonLook::Normal, m_scale == 1 ? 1 : 2)
            .convertToFormat(QImage::Format_RGB32);
    const QImage close = deviceArea(bar->closeButton(), QRect(0, 0, 19, 19));
    if (m_scale == 1 || m_scale == 2) {
        QCOMPARE(close.size(), fine.size());
        for (int y = 0; y < close.height(); ++y)
            for (int x = 0; x < close.width(); ++x)
                QCOMPARE(close.pixel(x, y) & 0xFFFFFF, fine.pixel(x, y) & 0xFFFFFF);
    } else {
        // Fewer device pixels than the fine picture has: some are left out, none blended.
        QSet<QRgb> inks;
        for (int y = 0; y < fine.height(); ++y)
            for (int x = 0; x < fine.width(); ++x)
                inks.insert(fine.pixel(x, y) & 0xFFFFFF);
        for (int y = 0; y < close.height(); ++y)
            for (int x = 0; x < close.width(); ++x)
                QVERIFY2(inks.contains(close.pixel(x, y) & 0xFFFFFF),
                         qPrintable(u"close button, device %1,%2"_s.arg(x).arg(y)));
    }
    if (m_scale == 2) {
        const QPoint iconAt = TitleBarIconRect().topLeft() - TitleBarControlBoxRect().topLeft();
        const QImage icon = deviceArea(bar->controlBox(), QRect(iconAt, QSize(16, 16)));
        int mixedBlocks = 0;
        for (int y = 0; y + 1 < icon.height(); y += 2)
            for (int x = 0; x + 1 < icon.width(); x += 2)
                mixedBlocks += icon.pixel(x, y) != icon.pixel(x + 1, y) ||
                               icon.pixel(x, y) != icon.pixel(x, y + 1);
        QVERIFY2(mixedBlocks > 10, qPrintable(u"%1 mixed 2 x 2 blocks"_s.arg(mixedBlocks)));
    }
}

// The button's face exists only as bitmaps at 100 % sizes; on a scaled screen they would be drawn
// small with scaled gaps between the letters, so its outline stand-in draws the caption instead.
// At 100 % the bitmaps draw it.
void TestScaledLook::bitmapFaceLeftOutWhenScaled() {
    RegisterFonts();
    QCOMPARE(QFontInfo(PixelFont(u"MS Sans Serif"_s, 11)).family() == u"MS Sans Serif"_s,
             m_scale == 1);
}

QTEST_MAIN(TestScaledLook)
#include "tst_scaledlook.moc"
