#pragma once
// The open and save file dialog of a window. One object per window keeps its properties from
// one dialog to the next: a property that a command does not set keeps the value that the last
// dialog left (FileName and FilterIndex are also written back by a dialog that a file was
// chosen in). The dialog itself is shown through the service the object is given, so that
// tests can answer it from a script and see what each dialog was given. The real dialog is Qt's file
// dialog (the desktop's own where the platform offers one).
//
// Cancel: ShowOpen and ShowSave return false when the user cancels (whatever CancelError says)
// and true when a file was chosen; they never throw. A command tests the result right after the
// dialog and ends without a message on false. A cancelled dialog changes no property: FileName
// keeps the proposed name, FileTitle the last chosen file's name.
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace dunmor {
class Services;
}

namespace dunmor {

// Flags.
inline constexpr int kFileOverwritePrompt = 2;  // a save dialog asks before replacing a file
inline constexpr int kFileMustExist = 4096;     // an open dialog accepts only an existing file

// What one dialog is given: the properties as the command left them, and where the dialog
// opens with which name proposed.
struct FileDialogRequest {
    bool save = false;
    QString dialogTitle;
    QString filter;
    int filterIndex = 1;
    QString defaultExt;
    QString initDir;
    int flags = 0;
    bool cancelError = false;
    QString fileName;      // the proposed name as set: a full path, a bare name or ""
    QString startDir;      // the folder the dialog opens in
    QString proposedName;  // the name it proposes there ("" for none)
    QStringList nameFilters;  // the filter as the dialog lists it
};

// The user's choice: the file, and the filter in use when it was chosen (from 1; 0 unknown).
struct FileDialogAnswer {
    QString path;
    int filterIndex = 0;
};

// Shows a dialog. The real service is Qt's file dialog.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;

    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<FileDialogAnswer> Run(const FileDialogRequest& request, QWidget* owner);

    // A chosen path made whole as the dialog does: a bare or relative name is taken in the
    // folder the dialog opened in, and DefaultExt is added to a name without an extension.
    static QString Complete(const FileDialogRequest& request, const QString& path);
};

class FileDialog : public QObject {
    Q_OBJECT

public:
    // The owner is the window the dialog is modal to (and the object's parent); the services'
    // file dialogs show the dialogs, and the services must outlive the object.
    FileDialog(Services& services, QWidget* owner);

    QString DialogTitle() const { return dialogTitle_; }
    void SetDialogTitle(const QString& title) { dialogTitle_ = title; }
    // Pairs of description and pattern, all separated by "|": "Data Files (*.sd*)|*.sd*|...".
    // Several patterns of one pair are separated by ";".
    QString Filter() const { return filter_; }
    void SetFilter(const QString& filter) { filter_ = filter; }
    // The pair preselected, from 1; one out of range selects the first.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    // Extension without its point, added when the user gives a name without one.
    QString DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(const QString& ext) { defaultExt_ = ext; }
    // The folder the dialog opens in unless FileName names a folder of its own.
    QString InitDir() const { return initDir_; }
    void SetInitDir(const QString& dir) { initDir_ = dir; }
    // kFileMustExist, kFileOverwritePrompt; other bits are kept but do nothing.
    int Flags() const { return flags_; }
    void SetFlags(int flags) { flags_ = flags; }
    bool CancelError() const { return cancelError_; }
    void SetCancelError(bool on) { cancelError_ = on; }
    // In: the proposed name, a full path or a bare name in InitDir; a name holding a wildcard
    // proposes nothing. Out: the chosen file's full path (native separators).
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& name) { fileName_ = name; }
    // Out: the chosen file's name without its folder; "" before the first choice.
    QString FileTitle() const { return fileTitle_; }
    // FileName and FileTitle as a choice left them; a command whose chosen file came to
    // nothing (it could not be written) puts back what it found.
    struct Choice {
        QString fileName;
        QString fileTitle;
    };
    Choice LastChoice() const { return {fileName_, fileTitle_}; }
    void PutBack(const Choice& choice)
    {
        fileName_ = choice.fileName;
        fileTitle_ = choice.fileTitle;
    }

    [[nodiscard]] bool ShowOpen() { return Show(false); }
    [[nodiscard]] bool ShowSave() { return Show(true); }

    // What the next dialog would be given.
    FileDialogRequest Request(bool save) const;
    // The filter text as the dialog's list: "description (patterns)" for each pair.
    static QStringList NameFilters(const QString& filter);

private:
    bool Show(bool save);

    Services& services_;
    QWidget* owner_ = nullptr;
    QString dialogTitle_;
    QString filter_;
    int filterIndex_ = 1;
    QString defaultExt_;
    QString initDir_;
    int flags_ = 0;
    bool cancelError_ = false;
    QString fileName_;
    QString fileTitle_;
};

}  // namespace dunmor
