#pragma once
// The drive list and the folder list of the folder-choosing dialogs. The drive list offers the
// drives (on systems without drive letters the roots of the mounted file systems); the folder
// list shows the open folder with the folders above it and its sub-folders, and opens a
// folder on a double-click or Enter.
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace dunmor {

class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);

    // The chosen drive as its root folder ("C:\", "/", "/media/usb").
    QString Drive() const;
    // Chooses the drive of a path, of a drive letter ("C", "c:") or of a root; a text that
    // names no drive changes nothing. Raises Change when the choice changes.
    void SetDrive(const QString& pathOrLetter);
    // The roots offered, in list order.
    QStringList Roots() const { return roots_; }
    // The root of the listed drive that holds the path ("" when none does).
    static QString RootOf(const QStringList& roots, const QString& path);
    // The drives of this machine: every drive letter's root, or "/" and the roots of the
    // mounted file systems that hold folders.
    static QStringList MachineRoots();
    // The folder a drive opens on: the current folder when it lies on that drive, else its root.
    QString CurrentFolderOf(const QString& root) const;

signals:
    // The chosen drive changed, by the user or by SetDrive.
    void Change();

private:
    QStringList roots_;
};

class FolderList : public QTreeWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The open folder, native separators, without a trailing separator except at a root.
    QString Path() const { return path_; }
    // Opens a folder; throws RunError("Path not found") and changes nothing when it is not a
    // folder that can be read. Raises Change when the path changes.
    void SetPath(const QString& folder);
    // Lists the open folder again (after a folder was made in it).
    void Refresh();

signals:
    void Change();

protected:
    // No expand and collapse marks: every folder shown is open or listed.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    void Fill();

    QString path_;
};

// A folder and a name below it, with exactly one separator between them.
QString JoinFolder(const QString& folder, const QString& name);

}  // namespace dunmor
