/*
 * Path and system helpers for the program's services: path tests and parts, a program folder and
 * documents folder that setters can replace, a window kept on top, the system's short name and a
 * folder move. MoveFolder guards with PathWithin, which compares paths after ResolvedPath has
 * followed links. When a rename fails it falls back on CopyTree.
 */
#include "platform/SysUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QWidget>

namespace dunmor {

namespace {
bool IsSeparator(QChar c) { return c == '/' || c == '\\'; }

// Hidden entries are copied, and a link to a folder goes to QFile::copy instead of being walked.
// The first failure stops the copy and leaves the part already copied for the caller to remove.
bool CopyTree(const QString& source, const QString& target)
{
    QDir src(source);
    if (!QDir().mkpath(target)) return false;
    for (const QFileInfo& fi : src.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString to = QDir(target).filePath(fi.fileName());
        if (fi.isDir() && !fi.isSymLink()) {
            if (!CopyTree(fi.filePath(), to)) return false;
        } else if (!QFile::copy(fi.filePath(), to)) {
            return false;
        }
    }
    return true;
}

// The absolute path with its links resolved as far as it exists.
QString ResolvedPath(const QString& path)
{
    // Example: for "/home/u/new/a" where only /home/u exists, the loop cuts back to "/home/u" with
    // rest "/new/a". It returns the canonical /home/u followed by "/new/a". If nothing short of
    // the root exists, the cleaned path comes back unresolved.
    QString existing = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype cut = existing.lastIndexOf('/');
        if (cut <= 0) return QDir::cleanPath(existing + rest);
        rest = existing.mid(cut) + rest;
        existing.truncate(cut);
    }
    return QFileInfo(existing).canonicalFilePath() + rest;
}
}  // namespace

bool PathWithin(const QString& path, const QString& folder)
{
    const QString p = ResolvedPath(path);
    QString f = ResolvedPath(folder);
    if (p == f) return true;
    // The slash keeps "/data/ab" from counting as inside "/data/a".
    if (!f.endsWith('/')) f += '/';
    return p.startsWith(f);
}

QString WithSeparator(const QString& folder)
{
    if (!folder.isEmpty() && IsSeparator(folder.back())) return folder;
    return folder + QDir::separator();
}

QString SysUtil::ProgramFolder() const
{
    if (programFolder_) return *programFolder_;
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString SysUtil::SpecialFolder(int folder)
{
    if (folder != kDocumentsFolder) return QString();
    QString docs = documentsFolder_ ? *documentsFolder_
                                     : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An override of "" gives "", just as a system that names no documents folder does.
    if (docs.isEmpty()) return QString();
    return WithSeparator(QDir::toNativeSeparators(docs));
}

bool SysUtil::PathExists(const QString&, const QString& folder)
{
    if (folder.isEmpty()) return false;
    return QFileInfo(folder).isDir();
}

QString SysUtil::PathPart(const QString& path, bool folderPart)
{
    qsizetype cut = -1;
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (IsSeparator(path[i])) {
            cut = i;
            break;
        }
    // Both separators count: "C:\a\b.txt" gives "C:\a\" and "b.txt". A path without a separator
    // gives "" and the whole path.
    if (folderPart) return cut < 0 ? QString() : path.left(cut + 1);
    return path.mid(cut + 1);
}

void SysUtil::KeepOnTop(QWidget* window, bool onTop)
{
    if (!window) return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) window->show();  // changing the flags hides the window
}

QString SysUtil::WindowsName()
{
#ifdef Q_OS_WIN
    const QString v = QSysInfo::productVersion();
    if (v == "XP") return "WinXP";
    return "Win" + v;
#else
    // Off Windows, a Linux kernel reports "Linux"; other systems give Qt's product type.
    return QSysInfo::kernelType() == "linux" ? QStringLiteral("Linux") : QSysInfo::productType();
#endif
}

bool SysUtil::MoveFolder(QWidget*, const QString& source, const QString& target, QString* error)
{
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    QString src = source, dst = target;
    while (src.size() > 1 && IsSeparator(src.back())) src.chop(1);
    while (dst.size() > 1 && IsSeparator(dst.back())) dst.chop(1);
    // Trailing separators were trimmed, keeping a lone "/", so these tests see the folders
    // themselves.
    if (!QFileInfo(src).isDir()) return fail("Path not found");
    if (QFileInfo::exists(dst)) return fail("File already exists");
    // A folder cannot go into itself: copying it there would never end.
    if (PathWithin(dst, src)) return fail("The target folder lies inside the folder to be moved");
    QDir().mkpath(QFileInfo(dst).absolutePath());
    // Within one file system the rename moves everything at once. The target's parent is made
    // first so that it has somewhere to go.
    if (QDir().rename(src, dst)) return true;
    // Across file systems: copy, then remove the source.
    if (!CopyTree(src, dst)) {
        QDir(dst).removeRecursively();
        return fail("Permission denied");
    }
    // If the source cannot be removed, false comes back although the full copy stays at the
    // target.
    if (!QDir(src).removeRecursively()) return fail("Permission denied");
    return true;
}

}  // namespace dunmor
