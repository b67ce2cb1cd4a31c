// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AppIcon.h"

#include <QIcon>
#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

// The images that the applications menu shows: the desktop entry names them by the program's
// name in the hicolor theme, and each must be the window's own icon at that size.
class tst_DesktopIcons : public QObject {
    Q_OBJECT

private slots:
    void sameAsWindowIcon_data();
    void sameAsWindowIcon();
};

void tst_DesktopIcons::sameAsWindowIcon_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("16 px") << 16;
    QTest::newRow("32 px") << 32;
    QTest::newRow("48 px") << 48;
}

void tst_DesktopIcons::sameAsWindowIcon() {
    QFETCH(int, size);
    const QString path = u"%1/%2x%2/apps/tembrova-velmorik.png"_s.arg(QStringLiteral(THEME_DIR),
                                                                      QString::number(size));
    const QImage themed(path);
    QVERIFY2(!themed.isNull(), qPrintable(path));
    QCOMPARE(themed.size(), QSize(size, size));

    const QImage shown = AppIcon().pixmap(size, size).toImage();
    QCOMPARE(shown.size(), QSize(size, size));
    // The true-colour image, not one of the palette images with their hard mask. The window's
    // pixmap is premultiplied; compared so, the images match bit for bit.
    QCOMPARE(themed.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             shown.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QTEST_MAIN(tst_DesktopIcons)
#include "tst_desktopicons.moc"
