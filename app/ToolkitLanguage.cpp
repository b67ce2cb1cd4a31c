// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ToolkitLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

QStringList ToolkitTranslationFolders() {
    QStringList folders{QDir(QCoreApplication::applicationDirPath()).filePath(u"translations"_s)};
    const QString toolkit = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!folders.contains(toolkit))
        folders << toolkit;
    return folders;
}

} // namespace

QTranslator* InstallToolkitTranslation(const QLocale& language) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    for (const QString& folder : ToolkitTranslationFolders()) {
        // qtbase_tr.qm for a Turkish desktop, trying each of the desktop's languages in turn.
        if (translator->load(language, u"qtbase"_s, u"_"_s, folder) && !translator->isEmpty() &&
            QCoreApplication::installTranslator(translator))
            return translator;
    }
    delete translator;
    return nullptr;
}
