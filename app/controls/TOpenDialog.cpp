// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TOpenDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

using namespace Qt::StringLiterals;

namespace {

// Icons and kinds of files from their names alone. The toolkit's own provider reads a file whose
// name says nothing (as /proc/kmsg) to guess its kind, and such a read may wait for ever; while
// it waits, the dialog cannot close and every other guess waits too. Drives, folders and files
// without an icon of their kind in the desktop's theme get the style's icons, as in any dialog.
class NameOnlyIconProvider final : public QFileIconProvider {
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        const QIcon themed = QIcon::fromTheme(kindByName(info).iconName());
        return themed.isNull() ? icon(File) : themed;
    }

    QString type(const QFileInfo& info) const override {
        // Folders, links and pipes are told apart without reading; only regular files are read.
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType kind = kindByName(info);
        return kind.comment().isEmpty() ? kind.name() : kind.comment();
    }

private:
    QMimeType kindByName(const QFileInfo& info) const {
        const QList<QMimeType> kinds = m_kinds.mimeTypesForFileName(info.fileName());
        return kinds.isEmpty() ? m_kinds.mimeTypeForName(u"application/octet-stream"_s)
                               : kinds.constFirst();
    }

    QMimeDatabase m_kinds;
};

} // namespace

QStringList TOpenDialog::NameFilters(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << u"%1 (%2)"_s.arg(parts.at(i), QString(parts.at(i + 1)).replace(u';', u' '));
    return filters;
}

bool TOpenDialog::Execute(QWidget* parent) {
    // Outlives the dialog, whose list asks it from a thread of its own until the dialog is gone.
    NameOnlyIconProvider icons;
    QFileDialog dialog(parent, Title);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = NameFilters(Filter);
    dialog.setNameFilters(filters);
    if (FilterIndex >= 1 && FilterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(FilterIndex - 1));
    if (!FileName.isEmpty()) {
        // The next opening starts where the last file was chosen, with its name filled in.
        const QFileInfo last(FileName);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // In the system's own notation: on Windows with backslashes, as messages quote it.
    FileName =
        QDir::toNativeSeparators(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    return true;
}
