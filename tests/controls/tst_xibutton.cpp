// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Mouse events go through the window system layer, so enter, leave and the grab of a held button
// behave as they do on screen.
#define QTEST_QPA_MOUSE_HANDLING

#include "TXiButton.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Each test function gets a fresh window and button from init and loses them in cleanup, so no
// look, focus or held button carries over from one test to the next.
class TestXiButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void clicksAndLooks_data();
    void clicksAndLooks();
    void pressTakesTheFocus();
    void presetColours();

private:
    // Owns m_button as its Qt child; both are made anew for each test.
    QWidget* m_window = nullptr;
    TXiButton* m_button = nullptr;
};

Q_DECLARE_METATYPE(XiLook)

void TestXiButton::init() {
    m_window = new QWidget;
    m_window->resize(200, 100);
    m_button = new TXiButton(m_window);
    // The button covers x 20 to 99 and y 20 to 51 of the window, so its centre (59, 35) is inside
    // it, and the point (170, 80) used as outside lies clear of it.
    m_button->setGeometry(20, 20, 80, 32);
    m_button->setCaption(u"Sınavı Başlat"_s);
    m_window->show();
    m_window->activateWindow();
    // Waiting for activation lets the tests' key events reach the focused button and their mouse
    // events reach the window.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestXiButton::cleanup() {
    // Leave no button held for the next test.
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, QPoint(190, 90));
    // Deleting the window also deletes the button, its child.
    delete m_window;
}

// Each step is "action:look", the look the button shows right after the action:
// N normal, H hot, P pressed, D disabled.
void TestXiButton::clicksAndLooks_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("enabled");

    // Each row gives the steps, the number of clicked signals expected over all of them, and
    // whether the button is enabled.
    QTest::newRow("click inside, then hot while the pointer stays")
        << u"in:H press:P release:H"_s << 1 << true;
    // The press survives the pointer leaving: coming back restores the pressed look, and the
    // release inside counts as the one click.
    QTest::newRow("leaving while held shows normal, coming back shows pressed")
        << u"in:H press:P out:N in:P release:H"_s << 1 << true;
    QTest::newRow("release outside clicks nothing")
        << u"in:H press:P out:N release:N"_s << 0 << true;
    QTest::newRow("pointer leaves") << u"in:H out:N"_s << 0 << true;
    QTest::newRow("Space shows pressed, clicks on release")
        << u"space-down:P space-up:N"_s << 1 << true;
    QTest::newRow("Return clicks at once") << u"return:N"_s << 1 << true;
    QTest::newRow("keypad Enter clicks at once") << u"enter:N"_s << 1 << true;
    QTest::newRow("every Return clicks again") << u"return:N return:N"_s << 2 << true;
    QTest::newRow("right button neither presses nor clicks") << u"in:H right:H"_s << 0 << true;
    QTest::newRow("disabled shows its colours and clicks nothing")
        << u"in:D press:D release:D return:D"_s << 0 << false;
}

void TestXiButton::clicksAndLooks() {
    QFETCH(QString, steps);
    QFETCH(int, clicks);
    QFETCH(bool, enabled);

    m_button->setEnabled(enabled);
    // Only an enabled button is given the focus; the key steps are sent straight to m_button.
    if (enabled)
        m_button->setFocus();
    // The spy starts after the setup, so it counts only clicks caused by the steps.
    QSignalSpy clicked(m_button, &TXiButton::clicked);
    QWindow* window = m_window->windowHandle();
    const QPoint inside = m_button->geometry().center();
    const QPoint outside(170, 80);
    // The pointer starts outside, so the first in step is a real move across the edge rather than
    // a move to where the pointer already is.
    QPoint pointer = outside;
    QTest::mouseMove(window, pointer);

    for (const QString& step : steps.split(u' ')) {
        const QString action = step.section(u':', 0, 0);
        // For "press:P" the action is "press" and the look letter is 'P'.
        const QChar look = step.section(u':', 1, 1).at(0);
        if (action == u"in"_s) {
            pointer = inside;
            QTest::mouseMove(window, pointer);
        } else if (action == u"out"_s) {
            pointer = outside;
            QTest::mouseMove(window, pointer);
        } else if (action == u"press"_s) {
            // Presses and releases happen where the last in or out step left the pointer, so a
            // release after out falls outside the button.
            QTest::mousePress(window, Qt::LeftButton, {}, pointer);
        } else if (action == u"release"_s) {
            QTest::mouseRelease(window, Qt::LeftButton, {}, pointer);
        } else if (action == u"right"_s) {
            QTest::mouseClick(window, Qt::RightButton, {}, pointer);
        } else if (action == u"space-down"_s) {
            QTest::keyPress(m_button, Qt::Key_Space);
        } else if (action == u"space-up"_s) {
            QTest::keyRelease(m_button, Qt::Key_Space);
        } else if (action == u"return"_s) {
            // keyClick sends the press and the release together, so the look is checked only after
            // both.
            QTest::keyClick(m_button, Qt::Key_Return);
        } else if (action == u"enter"_s) {
            QTest::keyClick(m_button, Qt::Key_Enter, Qt::KeypadModifier);
        } else {
            QFAIL(qPrintable(u"unknown step "_s + step));
        }
        // Any letter but H, P and D, N included, expects the normal look.
        const XiLook expected = look == u'H'   ? XiLook::Hot
                                : look == u'P' ? XiLook::Pressed
                                : look == u'D' ? XiLook::Disabled
                                               : XiLook::Normal;
        // The look is checked after every step; the message names the step that failed.
        QVERIFY2(m_button->look() == expected, qPrintable(u"after "_s + step));
    }
    // The click count is checked once, over the whole sequence.
    QCOMPARE(clicked.count(), clicks);
}

void TestXiButton::pressTakesTheFocus() {
    auto* other = new TXiButton(m_window);
    other->setGeometry(110, 20, 80, 32);
    other->show();
    other->setFocus();
    QVERIFY(other->hasFocus());

    QSignalSpy clicked(m_button, &TXiButton::clicked);
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, m_button->geometry().center());
    QVERIFY(m_button->hasFocus());
    QCOMPARE(clicked.count(), 1);
    // The click leaves the focus where it is, so Space starts again right away.
    QTest::keyClick(m_button, Qt::Key_Space);
    QCOMPARE(clicked.count(), 2);
}

void TestXiButton::presetColours() {
    // A fresh button shows the sunny colours without the window definition setting anything.
    QCOMPARE(TXiButton::colors(XiLook::Normal).face, QColor(0xFFFFF0));
    QCOMPARE(TXiButton::colors(XiLook::Hot).grad, QColor(0xDCBC05));
    QCOMPARE(TXiButton::colors(XiLook::Pressed).light, QColor(0x848400));
    QCOMPARE(TXiButton::colors(XiLook::Pressed).text, QColor(Qt::black));
    QCOMPARE(TXiButton::colors(XiLook::Disabled).border, QColor(0x808080));
}

QTEST_MAIN(TestXiButton)
#include "tst_xibutton.moc"
