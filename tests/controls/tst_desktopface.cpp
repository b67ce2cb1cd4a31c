// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop face where the desktop names only fontconfig's generic sans-serif face: start-up
// names it by the family the font configuration gives that face, which the toolkit then finds at
// once instead of searching all the system's fonts for it. The renamed face must be the face the
// toolkit's own search finds, and draw every pixel as it does; any other desktop face is left as
// it is.
#include "Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The toolkit's name for fontconfig's generic sans-serif face, the desktop face of a desktop that
// names no face of its own.
const QString GenericSansSerif = u"Sans Serif"_s;

// Text as the desktop face shows it in the program's menus and dialogs: Turkish letters, digits,
// punctuation, and a character no installed face has, which sends the toolkit through the face's
// fallbacks.
const QString Sample = u"Başlangıç Saati : 09:41:07 — İĞŞÇÖÜ ığşçöü “Sınav” … 漢"_s;

QImage Drawn(const QFont& font) {
    QImage image(480, 2 * QFontMetrics(font).height(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, Sample);
    return image;
}

} // namespace

class TestDesktopFace : public QObject {
    Q_OBJECT

public:
    explicit TestDesktopFace(PreparedFonts prepared)
        : m_prepared(std::move(prepared)) {}

private Q_SLOTS:
    void init();
    void configurationOffersFamilies();
    void namedFaceIsTheOneTheToolkitFinds();
    void otherDesktopFacesAreLeftAlone_data();
    void otherDesktopFacesAreLeftAlone();
    void nothingOfferedLeavesTheGenericName();

private:
    const PreparedFonts m_prepared;
};

void TestDesktopFace::init() {
    QFontDatabase::removeAllApplicationFonts();
    // The generic desktop's face: its name, at the size the toolkit gives it.
    QGuiApplication::setFont(QFont(GenericSansSerif, 9));
}

void TestDesktopFace::configurationOffersFamilies() {
    // Asked for before the application existed, as start-up asks; the configuration names the
    // families of fonts that are installed, never the generic name itself.
    QVERIFY(!m_prepared.sansSerifFamilies.isEmpty());
    QVERIFY(!m_prepared.sansSerifFamilies.contains(GenericSansSerif, Qt::CaseInsensitive));
    const QStringList installed = QFontDatabase::families();
    QVERIFY2(installed.contains(m_prepared.sansSerifFamilies.first()),
             qPrintable(m_prepared.sansSerifFamilies.first()));
}

void TestDesktopFace::namedFaceIsTheOneTheToolkitFinds() {
    // The generic face as the toolkit draws it with the window's fonts registered, its own search
    // choosing the family.
    PreparedFonts unnamed = m_prepared;
    unnamed.sansSerifFamilies.clear();
    RegisterFonts(unnamed);
    const QFont generic = QGuiApplication::font();
    QCOMPARE(generic.family(), GenericSansSerif);
    const QString found = QFontInfo(generic).family();
    const QImage drawn = Drawn(generic);
    const QFontMetrics genericMetrics(generic);

    // Registered afresh, which empties the toolkit's caches of faces and searches: the named face
    // is found and drawn from nothing.
    QFontDatabase::removeAllApplicationFonts();
    RegisterFonts(m_prepared);
    const QFont named = QGuiApplication::font();
    QCOMPARE(named.family(), found);
    QCOMPARE(QFontInfo(named).family(), found);
    QCOMPARE(named.pointSizeF(), generic.pointSizeF());
    QCOMPARE(named.weight(), generic.weight());
    QCOMPARE(named.style(), generic.style());
    const QFontMetrics namedMetrics(named);
    QCOMPARE(namedMetrics.height(), genericMetrics.height());
    QCOMPARE(namedMetrics.ascent(), genericMetrics.ascent());
    QCOMPARE(namedMetrics.horizontalAdvance(Sample), genericMetrics.horizontalAdvance(Sample));
    QCOMPARE(Drawn(named), drawn);
}

void TestDesktopFace::otherDesktopFacesAreLeftAlone_data() {
    QTest::addColumn<QString>("family");

    // A family of its own, as a desktop that names its face gives it; the toolkit's other generic
    // names, which start-up does not ask the configuration for; one of the window's own faces.
    QTest::newRow("DejaVu Serif") << u"DejaVu Serif"_s;
    QTest::newRow("Serif") << u"Serif"_s;
    QTest::newRow("Monospace") << u"Monospace"_s;
    QTest::newRow("Tahoma") << u"Tahoma"_s;
}

void TestDesktopFace::otherDesktopFacesAreLeftAlone() {
    QFETCH(QString, family);

    const QFont desktop(family, 10);
    QGuiApplication::setFont(desktop);
    RegisterFonts(m_prepared);
    QCOMPARE(QGuiApplication::font(), desktop);
}

void TestDesktopFace::nothingOfferedLeavesTheGenericName() {
    // Where the configuration offers no family the toolkit holds, the toolkit searches as before.
    PreparedFonts prepared = m_prepared;
    prepared.sansSerifFamilies = QStringList{u"No Such Family Anywhere"_s};
    RegisterFonts(prepared);
    QCOMPARE(QGuiApplication::font().family(), GenericSansSerif);
}

int main(int argc, char** argv) {
    // As the program starts: the configuration loaded and asked before the application exists.
    PreparedFonts prepared = PrepareFonts();
    QApplication application(argc, argv);
    TestDesktopFace test(std::move(prepared));
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopface.moc"
