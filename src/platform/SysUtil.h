#pragma once
// System utilities: the user's documents folder, folder tests, path parts, keeping a window
// on top, the system's short name and moving a folder.
#include <QString>
#include <optional>

class QWidget;

namespace dunmor {

class SysUtil {
public:
    static constexpr int kDocumentsFolder = 5;

    // The folder with a trailing separator, or "" when the system names none. Only the
    // documents folder (5) is known.
    QString SpecialFolder(int folder);
    // True when the folder exists (the first argument is unused and always "").
    bool PathExists(const QString& unused, const QString& folder);
    // folderPart true: the folder of a file path with its trailing separator ("" without
    // one); false: the file name with its extension.
    QString PathPart(const QString& path, bool folderPart);
    // Keeps the window above the others.
    void KeepOnTop(QWidget* window, bool onTop);
    // A short name of the running system ("WinXP", "Win10", "Linux", ...).
    QString WindowsName();
    // Moves a folder with its contents; true when it was moved. On failure, error (when
    // given) receives a description: "Path not found" (no source folder), "File already
    // exists" (the target exists), "The target folder lies inside the folder to be moved"
    // or "Permission denied".
    bool MoveFolder(QWidget* owner, const QString& source, const QString& target,
                    QString* error = nullptr);

    // The program's folder, without a trailing separator.
    QString ProgramFolder() const;
    // A program folder and a documents folder ("" for none) in place of the real ones, as the
    // tests and sandboxes set them; nothing returns to the real folder.
    void SetProgramFolder(std::optional<QString> folder) { programFolder_ = std::move(folder); }
    void SetDocumentsFolder(std::optional<QString> folder) { documentsFolder_ = std::move(folder); }

private:
    std::optional<QString> programFolder_;
    std::optional<QString> documentsFolder_;
};

// True when the path is the folder or lies inside it (links resolved).
bool PathWithin(const QString& path, const QString& folder);

// Appends the native separator unless the text already ends with a separator.
QString WithSeparator(const QString& folder);

}  // namespace dunmor
