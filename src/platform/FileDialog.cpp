/*
 * Runs file-open and file-save dialogs for FileDialog. Request turns the object's properties
 * (title, pipe-separated filter string, filter index, default extension, initial folder, flags,
 * file name) into a FileDialogRequest. The Services object's fileDialogs() service runs that
 * request; the Run shown here uses a QFileDialog. Show then finishes the chosen path with Complete
 * and stores the file name, file title and filter index. Paths use '/' while they are being worked
 * on and are handed out with native separators.
 */
#include "platform/FileDialog.h"

#include "platform/Services.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

namespace dunmor {

namespace {

// Lets QDir and QFileInfo accept paths written with either separator.
QString Plain(const QString& path) { return QDir::fromNativeSeparators(path); }

// Strips spaces and every leading point, for example " ..csv" becomes "csv".
QString WithoutPoint(QString ext)
{
    ext = ext.trimmed();
    while (ext.startsWith('.')) ext.remove(0, 1);
    return ext;
}

}  // namespace

QString FileDialogService::Complete(const FileDialogRequest& request, const QString& path)
{
    // A relative path is resolved against startDir, and an absolute path stands as given.
    QFileInfo chosen(QDir(Plain(request.startDir)), Plain(path));
    QString full = QDir::cleanPath(chosen.absoluteFilePath());
    QString ext = WithoutPoint(request.defaultExt);
    // The extension is added only when the name has none and does not end in a point. With
    // defaultExt "txt", "run" becomes "run.txt", while "run.dat" and "run." stay as they are.
    if (!ext.isEmpty() && QFileInfo(full).suffix().isEmpty() && !full.endsWith('.'))
        full += '.' + ext;
    return QDir::toNativeSeparators(full);
}

std::optional<FileDialogAnswer> FileDialogService::Run(const FileDialogRequest& request, QWidget* owner)
{
    QWidget* parent = owner ? owner->window() : QApplication::activeWindow();
    QFileDialog dialog(parent);
    QString title = request.dialogTitle;
    if (title.isEmpty()) title = request.save ? QStringLiteral("Save As") : QStringLiteral("Open");
    dialog.setWindowTitle(title);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The must-exist flag is used only for opening.
    dialog.setFileMode(!request.save && (request.flags & kFileMustExist) ? QFileDialog::ExistingFile
                                                                          : QFileDialog::AnyFile);
    // Qt asks before overwriting only when the overwrite-prompt flag is set.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & kFileOverwritePrompt));
    dialog.setDirectory(Plain(request.startDir));
    if (!request.nameFilters.isEmpty()) {
        dialog.setNameFilters(request.nameFilters);
        int index = request.filterIndex;
        // filterIndex is 1-based. 0, or 5 with three filters, selects the first filter.
        if (index < 1 || index > request.nameFilters.size()) index = 1;
        dialog.selectNameFilter(request.nameFilters.at(index - 1));
    }
    QString ext = WithoutPoint(request.defaultExt);
    if (!ext.isEmpty()) dialog.setDefaultSuffix(ext);
    if (!request.proposedName.isEmpty()) dialog.selectFile(request.proposedName);

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QStringList files = dialog.selectedFiles();
    // An empty selection counts as a cancel.
    if (files.isEmpty() || files.first().isEmpty()) return std::nullopt;
    FileDialogAnswer answer;
    answer.path = files.first();
    // indexOf gives -1 for a filter that is not in the list, which makes 0 here, and Show ignores
    // 0.
    answer.filterIndex = static_cast<int>(request.nameFilters.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}

FileDialog::FileDialog(Services& services, QWidget* owner) : QObject(owner), services_(services), owner_(owner) {}

QStringList FileDialog::NameFilters(const QString& filter)
{
    QStringList list;
    if (filter.trimmed().isEmpty()) return list;
    QStringList parts = filter.split('|');
    // Parts come in description and pattern pairs. "Text|*.txt;*.log|All|*.*" gives "Text (*.txt
    // *.log)" and "All (*.*)". A final description with no pattern gets "*".
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        QString pattern = i + 1 < parts.size() ? parts.at(i + 1) : QString();
        QStringList patterns;
        for (const QString& p : pattern.split(';', Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty()) patterns << p.trimmed();
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        QString joined = patterns.join(' ');
        if (description.isEmpty()) description = joined;
        // A description that already ends with "(patterns)" is kept unchanged. An empty
        // description becomes the joined patterns, so "|*.csv" gives "*.csv (*.csv)".
        if (description.endsWith('(' + joined + ')'))
            list << description;
        else
            list << description + " (" + joined + ')';
    }
    return list;
}

FileDialogRequest FileDialog::Request(bool save) const
{
    FileDialogRequest r;
    r.save = save;
    r.dialogTitle = dialogTitle_;
    r.filter = filter_;
    r.filterIndex = filterIndex_;
    r.defaultExt = defaultExt_;
    r.initDir = initDir_;
    r.flags = flags_;
    r.cancelError = cancelError_;
    r.fileName = fileName_;
    r.nameFilters = NameFilters(filter_);

    QString base = Plain(initDir_);
    // A missing or nonexistent InitDir falls back to the current folder.
    if (base.isEmpty() || !QDir(base).exists()) base = QDir::currentPath();
    QString start = base;
    QString name = Plain(fileName_);
    if (name.contains('*') || name.contains('?')) name.clear();  // a pattern, not a name
    if (!name.isEmpty()) {
        // The name may carry a folder relative to base, as in "sub/run.txt". Only "run.txt" is
        // proposed.
        QFileInfo proposed(QDir(base), name);
        QString folder = proposed.absolutePath();
        if (QDir(folder).exists()) start = folder;  // a folder of its own, else InitDir
        r.proposedName = proposed.fileName();
    }
    r.startDir = QDir::toNativeSeparators(QDir::cleanPath(QDir(start).absolutePath()));
    return r;
}

bool FileDialog::Show(bool save)
{
    FileDialogRequest request = Request(save);
    std::optional<FileDialogAnswer> answer = services_.fileDialogs().Run(request, owner_);
    // A blank answer changes none of the properties.
    if (!answer || answer->path.trimmed().isEmpty()) return false;
    fileName_ = FileDialogService::Complete(request, answer->path);
    fileTitle_ = QFileInfo(Plain(fileName_)).fileName();
    // A filter index of 0 keeps the previous filterIndex.
    if (answer->filterIndex > 0) filterIndex_ = answer->filterIndex;
    return true;
}

}  // namespace dunmor
