// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The font configuration that start-up loads itself, against the one fontconfig loads at its first
// use: the same files applied, the same fonts, the same answers to the questions the toolkit asks
// for every face; only the configuration templates that fontconfig reads just to describe them are
// left out.
#include "FontConfiguration.h"
#include "Fonts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct ConfigReleaser {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigReleaser>;

QString Text(const FcChar8* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

// The configuration files a configuration applies, and with `unused` also those it only describes.
QStringList ConfigurationFiles(FcConfig* config, bool unused) {
    QStringList files;
    FcConfigFileInfoIter it;
    FcConfigFileInfoIterInit(config, &it);
    do {
        FcChar8* name = nullptr;
        FcChar8* description = nullptr;
        FcBool applied = FcFalse;
        if (FcConfigFileInfoIterGet(config, &it, &name, &description, &applied)) {
            if (applied || unused)
                files << Text(name);
            FcStrFree(name);
            FcStrFree(description);
        }
    } while (FcConfigFileInfoIterNext(config, &it));
    files.sort();
    return files;
}

QStringList Folders(FcStrList* list) {
    QStringList folders;
    while (const FcChar8* folder = FcStrListNext(list))
        folders << Text(folder);
    FcStrListDone(list);
    return folders;
}

QStringList FontFiles(FcConfig* config) {
    QStringList files;
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file);
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        files << Text(file) + u':' + QString::number(index);
    }
    files.sort();
    return files;
}

// What the toolkit asks for each face it loads: the pattern with the configuration's
// substitutions, and the font it matches, with how that font is to be drawn (hinting,
// antialiasing, synthetic bold, ...), each written out in full.
QString Matched(FcConfig* config, const QByteArray& request) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request.constData()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcChar8* asked = FcNameUnparse(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcChar8* found = match ? FcNameUnparse(match) : nullptr;
    QString text = Text(asked) + u" => "_s + (found ? Text(found) : u"nothing"_s);
    FcStrFree(asked);
    if (found)
        FcStrFree(found);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return text;
}

// The configuration read from the file at `path`, as fontconfig is told of it: FONTCONFIG_FILE.
Config LoadFrom(const QString& path) {
    const QByteArray before = qgetenv("FONTCONFIG_FILE");
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
    Config loaded(LoadFontConfiguration());
    if (before.isNull())
        qunsetenv("FONTCONFIG_FILE");
    else
        qputenv("FONTCONFIG_FILE", before);
    return loaded;
}

bool Write(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestFontConfiguration : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startUpMakesItCurrent();
    void sameFilesFoldersAndFonts();
    void sameAnswers_data();
    void sameAnswers();
    void unusableConfigurationIsLeftToFontconfig_data();
    void unusableConfigurationIsLeftToFontconfig();
    void cleanupTestCase();

private:
    Config m_own;
    Config m_fontconfigs;
};

void TestFontConfiguration::initTestCase() {
    // As the program starts: before anything else has loaded a font configuration.
    PrepareFonts();
    m_own.reset(LoadFontConfiguration());
    QVERIFY(m_own);
    m_fontconfigs.reset(FcInitLoadConfigAndFonts());
    QVERIFY(m_fontconfigs);
}

void TestFontConfiguration::startUpMakesItCurrent() {
    FcConfig* current = FcConfigGetCurrent();
    QCOMPARE(ConfigurationFiles(current, true), ConfigurationFiles(m_own.get(), true));
    QCOMPARE(FontFiles(current), FontFiles(m_fontconfigs.get()));
}

void TestFontConfiguration::sameFilesFoldersAndFonts() {
    FcConfig* own = m_own.get();
    FcConfig* fontconfigs = m_fontconfigs.get();
    const QStringList applied = ConfigurationFiles(own, false);
    QVERIFY(!applied.isEmpty());
    QCOMPARE(applied, ConfigurationFiles(fontconfigs, false));
    // Nothing but what is applied: the templates, which fontconfig's own load reads too, are not.
    QCOMPARE(ConfigurationFiles(own, true), applied);
    QVERIFY2(ConfigurationFiles(fontconfigs, true).size() > applied.size(),
             "fontconfig read no template here, so nothing was left out");

    QCOMPARE(Folders(FcConfigGetConfigDirs(own)), Folders(FcConfigGetConfigDirs(fontconfigs)));
    QCOMPARE(Folders(FcConfigGetFontDirs(own)), Folders(FcConfigGetFontDirs(fontconfigs)));
    QCOMPARE(Folders(FcConfigGetCacheDirs(own)), Folders(FcConfigGetCacheDirs(fontconfigs)));
    const QStringList fonts = FontFiles(own);
    QVERIFY(!fonts.isEmpty());
    QCOMPARE(fonts, FontFiles(fontconfigs));
}

void TestFontConfiguration::sameAnswers_data() {
    QTest::addColumn<QByteArray>("request");

    // The window's faces as the toolkit asks for them, the stand-in families, and faces that the
    // configuration's rules treat each in their own way.
    QTest::newRow("Tahoma bold 11 px") << QByteArray("Tahoma:pixelsize=11:weight=200");
    QTest::newRow("Tahoma 16 px") << QByteArray("Tahoma:pixelsize=16");
    QTest::newRow("MS Sans Serif 11 px") << QByteArray("MS Sans Serif:pixelsize=11");
    QTest::newRow("Calibri bold 19 px") << QByteArray("Calibri:pixelsize=19:weight=200");
    QTest::newRow("Carlito") << QByteArray("Carlito:pixelsize=19");
    QTest::newRow("DejaVu Sans small") << QByteArray("DejaVu Sans:pixelsize=8");
    QTest::newRow("sans-serif, Turkish") << QByteArray("sans-serif:lang=tr:pixelsize=12");
    QTest::newRow("monospace") << QByteArray("monospace:pixelsize=13");
    QTest::newRow("serif italic") << QByteArray("serif:slant=100:pixelsize=15");
}

void TestFontConfiguration::sameAnswers() {
    QFETCH(QByteArray, request);
    QCOMPARE(Matched(m_own.get(), request), Matched(m_fontconfigs.get(), request));
}

void TestFontConfiguration::unusableConfigurationIsLeftToFontconfig_data() {
    QTest::addColumn<QByteArray>("configuration"); // empty: no file at all

    const QByteArray fontFolder = "<dir>/usr/share/fonts</dir>";
    QTest::newRow("no configuration file") << QByteArray();
    QTest::newRow("not a configuration") << QByteArray("<fontconfig><dir>");
    QTest::newRow("no cache folder") << "<fontconfig>" + fontFolder + "</fontconfig>";
}

void TestFontConfiguration::unusableConfigurationIsLeftToFontconfig() {
    QFETCH(QByteArray, configuration);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"fonts.conf"_s);
    if (!configuration.isEmpty())
        QVERIFY(Write(path, configuration));
    QVERIFY(!LoadFrom(path));

    // A configuration with a cache folder is loaded from that file.
    if (configuration.endsWith("</fontconfig>")) {
        const QByteArray cache = "<cachedir>" + QFile::encodeName(folder.path()) + "</cachedir>";
        QVERIFY(Write(path,
                      QByteArray(configuration).replace("</fontconfig>", cache + "</fontconfig>")));
        const Config loaded = LoadFrom(path);
        QVERIFY(loaded);
        QCOMPARE(Folders(FcConfigGetCacheDirs(loaded.get())), QStringList{folder.path()});
    }
}

void TestFontConfiguration::cleanupTestCase() {
    m_own.reset();
    m_fontconfigs.reset();
    // The configuration start-up made current ends with fontconfig's own state, as the toolkit's
    // font database ends it: nothing of it may be left behind (the sanitizers' leak check).
    FcFini();
}

QTEST_APPLESS_MAIN(TestFontConfiguration)
#include "tst_fontconfiguration.moc"
