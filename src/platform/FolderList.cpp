/*
 * Shows the folder-choosing dialogs' two lists: a combo box of drive roots and a tree of the open
 * folder. Paths come in with either separator, are cleaned to absolute forward-slash form for
 * comparing and listing, and go back out with native separators. DriveList reads the machine's
 * roots once, at construction, and matches any path to the longest root that holds it. FolderList
 * keeps the open folder in path_, rebuilds the whole tree on each SetPath or Refresh, and opens an
 * activated row through the native path stored in that row's data.
 */
#include "platform/FolderList.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>

#include "common/RunError.h"

namespace dunmor {

namespace {

#ifdef Q_OS_WIN
// Drive letters and folder names are compared without case on Windows, so "c:/" matches the root
// "C:\".
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

bool IsSeparator(QChar c) { return c == '/' || c == '\\'; }

// An absolute, cleaned path with forward slashes.
QString Clean(const QString& path) { return QDir::cleanPath(QDir(QDir::fromNativeSeparators(path)).absolutePath()); }

QString WithSlash(const QString& p) { return p.endsWith('/') ? p : p + '/'; }

// "/a/b/c" gives "/", "/a", "/a/b", "/a/b/c"; "C:/a" gives "C:/", "C:/a".
QStringList Chain(const QString& clean)
{
    QStringList chain;
    QString root;
    QString rest = clean;
    // A second character ':' marks a drive: "C:/a" gives the root "C:/" and the rest "/a".
    if (rest.size() >= 2 && rest[1] == ':') {
        root = rest.left(2) + '/';
        rest = rest.mid(2);
    } else if (rest.startsWith("//")) {
        // A network share: "//server/share" is its root.
        const qsizetype a = rest.indexOf('/', 2);
        // For "//srv/share/x", a is 5 and b is 11, so the root is "//srv/share" and the rest is
        // "/x"; "//srv/share" alone has no second slash and is its own root.
        const qsizetype b = a < 0 ? -1 : rest.indexOf('/', a + 1);
        root = b < 0 ? rest : rest.left(b);
        rest = b < 0 ? QString() : rest.mid(b);
    } else {
        root = "/";
    }
    chain << root;
    QString at = root;
    for (const QString& part : rest.split('/', Qt::SkipEmptyParts)) {
        at = WithSlash(at) + part;
        chain << at;
    }
    return chain;
}

bool Readable(const QString& folder)
{
    const QFileInfo fi(folder);
    if (!fi.isDir() || !QDir(folder).isReadable()) return false;
#ifdef Q_OS_WIN
    return true;
#else
    // Outside Windows, the folder also needs its execute bit, because a folder that cannot be
    // entered cannot be listed.
    return fi.isExecutable();  // a folder that cannot be entered cannot be listed either
#endif
}

}  // namespace

QString JoinFolder(const QString& folder, const QString& name)
{
    // "C:\" with "x" gives "C:\x" and "/home" with "x" gives "/home/x", so no separator is
    // doubled.
    if (!folder.isEmpty() && IsSeparator(folder.back())) return folder + name;
    return folder + QDir::separator() + name;
}

// ---- Drive list ----

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    roots_ = MachineRoots();
    const QStyle* s = style();
    for (const QString& r : roots_) addItem(s->standardIcon(QStyle::SP_DriveHDIcon), r);
    const QString here = RootOf(roots_, QDir::currentPath());
    // A current folder on no listed root gives an index of -1, which is raised to 0 so the first
    // root is chosen.
    setCurrentIndex(static_cast<int>(std::max<qsizetype>(0, roots_.indexOf(here))));
    // The signal is connected only after the items are added and the first choice is made, so
    // construction raises no Change.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Change(); });
}

QStringList DriveList::MachineRoots()
{
    QStringList roots;
#ifdef Q_OS_WIN
    for (const QFileInfo& d : QDir::drives()) roots << QDir::toNativeSeparators(d.absoluteFilePath());
#else
    roots << "/";
    QStringList more;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        const QString root = Clean(v.rootPath());
        // "/" is already first, and a root that is not a folder is left out.
        if (root == "/" || !QFileInfo(root).isDir()) continue;
        bool system = false;
        for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/snap", "/boot"})
            if (root == prefix || root.startsWith(QString(prefix) + '/')) system = true;
        // The same root can be mounted more than once; it is listed only once.
        if (!system && !more.contains(root)) more << root;
    }
    // The other roots are sorted, while "/" stays first.
    std::sort(more.begin(), more.end());
    roots << more;
#endif
    return roots;
}

QString DriveList::RootOf(const QStringList& roots, const QString& path)
{
    if (path.isEmpty()) return QString();
    QString p = path;
    // A drive letter alone ("C", "c:") names that drive's root.
    if ((p.size() == 1 || (p.size() == 2 && p[1] == ':')) && p[0].isLetter()) p = p.left(1) + ":/";
    p = WithSlash(Clean(p));
    QString best;
    qsizetype bestLength = -1;
    for (const QString& r : roots) {
        const QString root = WithSlash(Clean(r));
        // The trailing slash keeps "/media/usb2" from matching the root "/media/usb". The longest
        // root wins: for "/media/usb/doc", "/media/usb/" (11 characters) beats "/" (1 character).
        if (p.startsWith(root, kPathCase) && root.size() > bestLength) {
            // The root is returned as it was listed, not in cleaned form, so it can be found again
            // with indexOf.
            best = r;
            bestLength = root.size();
        }
    }
    return best;
}

QString DriveList::Drive() const
{
    const int i = currentIndex();
    return i >= 0 && i < roots_.size() ? roots_[i] : QString();
}

void DriveList::SetDrive(const QString& pathOrLetter)
{
    const QString root = RootOf(roots_, pathOrLetter);
    // A text that names no drive leaves the choice as it is; QComboBox raises currentIndexChanged,
    // and with it Change, only when the index differs.
    if (root.isEmpty()) return;
    setCurrentIndex(static_cast<int>(roots_.indexOf(root)));
}

QString DriveList::CurrentFolderOf(const QString& root) const
{
    const QString here = QDir::currentPath();
    if (RootOf(roots_, here) == root) return QDir::toNativeSeparators(here);
    return root;
}

// ---- Folder list ----

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(10);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        try {
            SetPath(item->data(0, Qt::UserRole).toString());
        } catch (const RunError&) {
            // The list is read again from path_, so a folder that has gone no longer shows.
            Refresh();  // the folder went away meanwhile
        }
    });
}

void FolderList::SetPath(const QString& folder)
{
    // The check comes before any change, so a failed call leaves path_ and the tree as they were.
    if (folder.isEmpty() || !Readable(QDir::fromNativeSeparators(folder))) throw RunError(kPathNotFound);
    const QString clean = Clean(folder);
    const QString native = QDir::toNativeSeparators(clean);
    const bool changed = native != path_;
    path_ = native;
    // The list is filled even when the path is unchanged, so opening the same folder again lists
    // it afresh.
    Fill();
    if (changed) emit Change();
}

void FolderList::Refresh()
{
    if (!path_.isEmpty()) Fill();
}

void FolderList::Fill()
{
    clear();
    const QStyle* s = style();
    const QIcon open = s->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = s->standardIcon(QStyle::SP_DirClosedIcon);
    const QStringList chain = Chain(QDir::fromNativeSeparators(path_));
    QTreeWidgetItem* parent = nullptr;
    for (const QString& p : chain) {
        // The first row shows the whole root, for example "C:\"; every deeper row shows only its
        // own name.
        const QString name = parent ? QFileInfo(p).fileName() : QDir::toNativeSeparators(p);
        auto* item = parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(this, {name});
        item->setIcon(0, open);
        item->setData(0, Qt::UserRole, QDir::toNativeSeparators(p));
        item->setExpanded(true);
        parent = item;
    }
    const QDir here(QDir::fromNativeSeparators(path_));
    // Sub-folders go under the open folder, in name order without regard to case.
    for (const QFileInfo& fi : here.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QTreeWidgetItem(parent, {fi.fileName()});
        item->setIcon(0, closed);
        item->setData(0, Qt::UserRole, QDir::toNativeSeparators(fi.absoluteFilePath()));
    }
    // The open folder becomes the current row. The chain always holds at least a root, so parent
    // is set here.
    if (parent) {
        parent->setExpanded(true);
        setCurrentItem(parent);
        scrollToItem(parent);
    }
}

}  // namespace dunmor
