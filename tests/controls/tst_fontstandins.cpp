// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stand-ins the window names for its faces, read back from the toolkit's table of substitutes:
// named where a face is missing, and only there. A face is missing where its file is not
// registered: the test registers the files it is given, from a clean font database each time.
#include "Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList Faces = {u"Tahoma"_s, u"MS Sans Serif"_s};

// A copy of a TrueType file that names another maker in its OS/2 table (achVendID, at 58), from
// which the font system takes the family's foundry.
QByteArray FromFoundry(QByteArray font, QByteArrayView vendor) {
    const auto u16 = [&](qsizetype at) {
        return int((quint8(font[at]) << 8) | quint8(font[at + 1]));
    };
    const int tables = u16(4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype entry = 12 + 16 * qsizetype(i);
        if (font.mid(entry, 4) != "OS/2")
            continue;
        const qsizetype offset = (qsizetype(u16(entry + 8)) << 16) | u16(entry + 10);
        font.replace(offset + 58, 4, vendor.toByteArray());
        return font;
    }
    return {};
}

} // namespace

class TestFontStandIns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void standIns_data();
    void standIns();
};

void TestFontStandIns::init() {
    QFontDatabase::removeAllApplicationFonts();
    for (const QString& face : Faces)
        QFont::removeSubstitutions(face);
}

void TestFontStandIns::standIns_data() {
    QTest::addColumn<bool>("tahoma");
    QTest::addColumn<bool>("msSansSerif");
    QTest::addColumn<bool>("tahomaFromTwoFoundries");

    QTest::newRow("both faces missing") << false << false << false;
    QTest::newRow("both faces present") << true << true << false;
    QTest::newRow("Tahoma present, MS Sans Serif missing") << true << false << false;
    QTest::newRow("Tahoma from two foundries") << true << true << true;
}

void TestFontStandIns::standIns() {
    QFETCH(bool, tahoma);
    QFETCH(bool, msSansSerif);
    QFETCH(bool, tahomaFromTwoFoundries);

    const PreparedFonts files = ReadFontFiles();
    QVERIFY2(!files.tahoma.isEmpty() && !files.msSansSerif.isEmpty(),
             "Wine's Tahoma and MS Sans Serif are missing: is fonts-wine installed?");
    // Neither is a system font: only the files registered here make them present.
    for (const QString& face : Faces)
        QVERIFY2(!QFontDatabase::families().contains(face), qPrintable(face));

    if (tahomaFromTwoFoundries) {
        const QByteArray other = FromFoundry(files.tahoma, "TVFT");
        QVERIFY(!other.isEmpty());
        QVERIFY(QFontDatabase::addApplicationFontFromData(other) >= 0);
    }
    PreparedFonts given;
    if (tahoma)
        given.tahoma = files.tahoma;
    if (msSansSerif)
        given.msSansSerif = files.msSansSerif;
    RegisterFonts(given);

    if (tahomaFromTwoFoundries) // listed once for each foundry, and never by its name alone
        QCOMPARE(QFontDatabase::families().filter(u"Tahoma ["_s).size(), 2);
    // The table keeps the names in lower case.
    const QStringList tahomaStandIns = tahoma ? QStringList() : QStringList{u"dejavu sans"_s};
    const QStringList msSansSerifStandIns =
        msSansSerif ? QStringList() : QStringList{u"tahoma"_s, u"dejavu sans"_s};
    QCOMPARE(QFont::substitutes(u"Tahoma"_s), tahomaStandIns);
    QCOMPARE(QFont::substitutes(u"MS Sans Serif"_s), msSansSerifStandIns);
}

QTEST_MAIN(TestFontStandIns)
#include "tst_fontstandins.moc"
