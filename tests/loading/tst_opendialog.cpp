// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The open dialog on the offscreen platform, on folders whose files must not be read to be
// listed: named pipes that would wait for a writer, and a file of the system whose read waits for
// the kernel. The dialog is driven as a user would, by typing a name and pressing Enter. Then the
// dialog and the error box in the desktop's language.
#include "ErrorBox.h"
#include "TOpenDialog.h"
#include "ToolkitLanguage.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cerrno>
#include <cstring>
#include <functional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// The file dialog's text in the toolkit's own Turkish catalogue, found where the program finds it
// (beside the program, then the toolkit's folder); empty without one. Its wording differs between
// the toolkit's versions ("Dosyaların türü:", later "Şu türde dosyalar:").
QString ToolkitTurkish(const char* source) {
    for (const QString& folder :
         {QDir(QCoreApplication::applicationDirPath()).filePath(u"translations"_s),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        QTranslator catalogue;
        if (catalogue.load(QLocale(QLocale::Turkish, QLocale::Turkey), u"qtbase"_s, u"_"_s, folder))
            return catalogue.translate("QFileDialog", source);
    }
    return {};
}

// The files of one folder that anybody opens or reads while this lives, by name; empty where the
// platform cannot tell.
class FolderReads {
public:
    bool works() const { return m_fd >= 0; }
    explicit FolderReads(const QString& folder) {
#ifdef Q_OS_LINUX
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS);
#else
        Q_UNUSED(folder);
#endif
    }
    ~FolderReads() {
#ifdef Q_OS_LINUX
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    // The files opened or read since the last call. Listing the folder opens the folder itself,
    // which carries no name here.
    QStringList files() {
        QStringList names;
#ifdef Q_OS_LINUX
        alignas(inotify_event) char buffer[4096];
        for (ssize_t size; m_fd >= 0 && (size = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && !names.contains(QFile::decodeName(event->name)))
                    names << QFile::decodeName(event->name);
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
#endif
        return names;
    }

private:
    int m_fd = -1;
};

// Runs the dialog and, once it is up, drive(it). A drive that fails leaves the dialog open; it
// is then cancelled, so that a failure never waits for ever.
bool RunDialog(TOpenDialog& dialog, const std::function<void(QFileDialog&)>& drive) {
    QTimer poll;
    bool driven = false;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!shown || driven)
            return;
        driven = true;
        poll.stop();
        drive(*shown);
        if (shown->isVisible())
            shown->reject();
    });
    poll.start(10);
    return dialog.Execute(nullptr);
}

#ifdef Q_OS_UNIX
// An icon as the list draws it, to compare with another.
QImage Picture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

// Whether the list shows exactly these names in folder, each with its kind told.
bool Listed(const QFileSystemModel& model, const QString& folder, const QStringList& names) {
    const QModelIndex parent = model.index(folder);
    for (const QString& name : names) {
        const QModelIndex row = model.index(folder + u'/' + name);
        if (!row.isValid() || row.parent() != parent ||
            model.data(row.siblingAtColumn(2)).toString().isEmpty())
            return false;
    }
    return true;
}

// Puts a name into the dialog's name box and presses Enter. The name is set whole rather than
// typed, so that no completion list opens to take the Enter.
void Choose(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
    QVERIFY(edit);
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Runs the load entry's dialog in folder with every file listed, not only those of the filter,
// so that each one's kind is told. Once the list shows names, look(dialog, list) runs, and then
// chosen is chosen unless a check has failed. Returns the path the dialog gives, empty when it
// was cancelled, and says how long it took.
QString ListAndChoose(const QString& folder, const QStringList& names, const QString& chosen,
                      const std::function<void(QFileDialog&, const QFileSystemModel&)>& look = {}) {
    TOpenDialog dialog;
    dialog.Filter = u"TXT Dosyalar|*.txt"_s;
    dialog.FileName = folder + u"/yok.txt"_s;
    QElapsedTimer clock;
    clock.start();
    const bool done = RunDialog(dialog, [&](QFileDialog& shown) {
        shown.setNameFilter(u"*"_s);
        const auto* model = shown.findChild<QFileSystemModel*>();
        QVERIFY(model);
        QTRY_VERIFY_WITH_TIMEOUT(Listed(*model, folder, names), 20000);
        if (look)
            look(shown, *model);
        if (!QTest::currentTestFailed())
            Choose(shown, chosen);
    });
    qInfo("%s listed and chosen in %lld ms", qPrintable(folder),
          static_cast<long long>(clock.elapsed()));
    return done ? dialog.FileName : QString();
}
#endif

// Runs the error box with message and, once it is up, look(it); then closes it.
void RunErrorBox(const QString& message, const std::function<void(QMessageBox&)>& look) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown)
            return;
        poll.stop();
        look(*shown);
        shown->reject();
    });
    poll.start(10);
    ShowErrorBox(nullptr, message);
}

// The toolkit's translation for one test, taken away again at its end.
class ToolkitLanguage {
public:
    explicit ToolkitLanguage(const QLocale& desktop)
        : m_translator(InstallToolkitTranslation(desktop)) {}
    ~ToolkitLanguage() {
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator);
        delete m_translator;
    }
    bool installed() const { return m_translator != nullptr; }

private:
    QTranslator* m_translator;
};

} // namespace

class TestOpenDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsPipesWithoutOpeningThem();
    void listsProcWithoutReadingTheKernelLog();
    void speaksTheDesktopsLanguage_data();
    void speaksTheDesktopsLanguage();
};

void TestOpenDialog::listsPipesWithoutOpeningThem() {
#ifndef Q_OS_UNIX
    QSKIP("no named pipes here");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = QFileInfo(dir.path()).canonicalFilePath();
    // Pipes without a writer: reading either would wait for ever. A file whose name tells
    // nothing of its kind is what a guess from the content would read.
    for (const char* pipe : {"boru.txt", "boru"})
        QCOMPARE(::mkfifo(QFile::encodeName(folder + u'/' + QLatin1String(pipe)).constData(), 0600),
                 0);
    for (const char* file : {"metin.txt", "veri"}) {
        QFile regular(folder + u'/' + QLatin1String(file));
        QVERIFY(regular.open(QIODevice::WriteOnly));
        regular.write("bir iki üç\n");
    }
    QVERIFY(QDir(folder).mkdir(u"alt"_s));

    // Kinds that have no icon in the desktop's theme still get one: the dialog's places and list
    // draw no empty pictures.
    QTest::failOnWarning(QRegularExpression(u"null pixmap"_s));
    FolderReads reads(folder);
    const QString path = ListAndChoose(
        folder, {u"alt"_s, u"metin.txt"_s, u"veri"_s}, u"boru.txt"_s,
        [&](QFileDialog& shown, const QFileSystemModel& model) {
            for (const char* name : {"alt", "metin.txt", "veri"})
                QVERIFY2(!model.fileIcon(model.index(folder + u'/' + QLatin1String(name))).isNull(),
                         name);
            // A folder shows the folder's icon, and a file never does.
            const auto icon = [&](const char* name) {
                return Picture(model.fileIcon(model.index(folder + u'/' + QLatin1String(name))));
            };
            const QImage folderIcon =
                Picture(shown.iconProvider()->icon(QFileIconProvider::Folder));
            QVERIFY(folderIcon != Picture(shown.iconProvider()->icon(QFileIconProvider::File)));
            QCOMPARE(icon("alt"), folderIcon);
            for (const char* name : {"metin.txt", "veri"})
                QVERIFY2(icon(name) != folderIcon, name);
        });
    QCOMPARE(path, folder + u"/boru.txt"_s);
    if (!reads.works())
        QSKIP("the platform does not tell which files are read");
    QCOMPARE(reads.files(), QStringList());
#endif
}

void TestOpenDialog::listsProcWithoutReadingTheKernelLog() {
#ifndef Q_OS_LINUX
    QSKIP("needs /proc");
#else
    // /proc/kmsg is a regular file whose read waits until the kernel logs something. Its unread
    // messages are taken first, so that a read of it would wait; only root may do so. Anyone else
    // is refused its read at once, and browses the folder and chooses the file all the same.
    const int kmsg = ::open("/proc/kmsg", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (kmsg >= 0) {
        char buffer[4096];
        while (::read(kmsg, buffer, sizeof buffer) > 0) {
        }
        ::close(kmsg);
    } else {
        QVERIFY2(errno == EACCES || errno == EPERM, std::strerror(errno));
    }

    QCOMPARE(ListAndChoose(u"/proc"_s, {u"kmsg"_s, u"cpuinfo"_s}, u"kmsg"_s), u"/proc/kmsg"_s);
#endif
}

void TestOpenDialog::speaksTheDesktopsLanguage_data() {
    QTest::addColumn<QLocale>("desktop");
    // The labels "Look in", "File name" and "Files of type", the dialog's two buttons, its list's
    // columns, the first place of its side bar, and the error box's button.
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("computer");
    QTest::addColumn<QString>("ok");
    const QString filesOfType = ToolkitTurkish("Files of type:");
    // Empty where the catalogue is missing, which the test itself reports.
    QVERIFY2(filesOfType != u"Files of type:"_s, "the toolkit's Turkish catalogue is in English");
    QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey)
                             << QStringList{u"Arama konumu:"_s, u"Dosya a&dı:"_s, filesOfType}
                             << QStringList{u"&Aç"_s, u"İptal"_s}
                             << QStringList{u"Ad"_s, u"Boyut"_s, u"Tür"_s, u"Değiştirilme Tarihi"_s}
                             << u"Bilgisayar"_s << u"Tamam"_s;
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                             << QStringList{u"Look in:"_s, u"File &name:"_s, u"Files of type:"_s}
                             << QStringList{u"&Open"_s, u"Cancel"_s}
                             << QStringList{u"Name"_s, u"Size"_s, u"Type"_s, u"Date Modified"_s}
                             << u"Computer"_s << u"OK"_s;
}

void TestOpenDialog::speaksTheDesktopsLanguage() {
    QFETCH(QLocale, desktop);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, columns);
    QFETCH(QString, computer);
    QFETCH(QString, ok);
    const ToolkitLanguage language(desktop);
    // English is the toolkit's own language and needs none.
    const bool english = desktop.language() == QLocale::English;
    if (!english && !language.installed()) {
#ifdef Q_OS_LINUX
        QFAIL("no translation of the toolkit for Turkish: is qt6-translations-l10n installed?");
#else
        QSKIP("no translation of the toolkit beside the program");
#endif
    }
    QCOMPARE(language.installed(), !english);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TOpenDialog dialog;
    dialog.Title = u"Velmor Metni Yükle"_s;
    dialog.Filter = u"TXT Dosyalar|*.txt"_s;
    dialog.FileName = dir.filePath(u"yok.txt"_s);
    RunDialog(dialog, [&](QFileDialog& shown) {
        QStringList seen;
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            const auto* label = shown.findChild<QLabel*>(QLatin1String(name));
            QVERIFY2(label, name);
            seen << label->text();
        }
        QCOMPARE(seen, labels);
        const auto* box = shown.findChild<QDialogButtonBox*>();
        QVERIFY(box);
        seen.clear();
        for (const QDialogButtonBox::StandardButton button :
             {QDialogButtonBox::Open, QDialogButtonBox::Cancel}) {
            QVERIFY(box->button(button));
            seen << box->button(button)->text();
        }
        QCOMPARE(seen, buttons);
        const auto* model = shown.findChild<QFileSystemModel*>();
        QVERIFY(model);
        seen.clear();
        for (int column = 0; column < model->columnCount(); ++column)
            seen << model->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(seen, columns);
        const auto* places = shown.findChild<QAbstractItemView*>(u"sidebar"_s);
        QVERIFY(places);
        QCOMPARE(places->model()->index(0, 0).data().toString(), computer);
        // The program's own words are the same on every desktop.
        QCOMPARE(shown.windowTitle(), u"Velmor Metni Yükle"_s);
        const auto* kinds = shown.findChild<QComboBox*>(u"fileTypeCombo"_s);
        QVERIFY(kinds);
        QCOMPARE(kinds->currentText(), u"TXT Dosyalar (*.txt)"_s);
    });

    const QString message = u"Cannot open file \"/yok.txt\". Böyle bir dosya ya da dizin yok"_s;
    bool looked = false;
    RunErrorBox(message, [&](QMessageBox& box) {
        looked = true;
        QVERIFY(box.button(QMessageBox::Ok));
        QCOMPARE(box.button(QMessageBox::Ok)->text(), ok);
        QCOMPARE(box.text(), message + u'.');
        QCOMPARE(box.windowTitle(), QGuiApplication::applicationDisplayName());
    });
    QVERIFY(looked);
}

QTEST_MAIN(TestOpenDialog)
#include "tst_opendialog.moc"
