// The main window's file commands: opening data, spline and parameter files, saving them, the
// dialogs they show through CommonDialog1, the caption naming the file and the enabling that
// follows each command.
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <optional>

#include "analysis/AnalysisGraph.h"
#include "common/AppInfo.h"
#include "common/ErrorReport.h"
#include "common/FieldReader.h"
#include "common/Format.h"
#include "common/RunError.h"
#include "platform/Dialogs.h"
#include "platform/FileDialog.h"
#include "platform/SysUtil.h"
#include "sample/ClassGrid.h"
#include "sample/DataFile.h"
#include "sample/DocumentEdits.h"
#include "sample/SplineFile.h"
#include "windows/common/ProgramWide.h"
#include "windows/main/AnalysisView.h"
#include "windows/main/EditView.h"
#include "windows/main/frmMain.h"
#include "windows/main/frmMain_Support.h"

namespace dunmor {

namespace {

using namespace ui;

constexpr const char* kNewName = "Dunmor new";

bool EndsWithAny(const QString& path, std::initializer_list<const char*> endings)
{
    for (const char* e : endings)
        if (path.endsWith(QLatin1String(e), Qt::CaseInsensitive)) return true;
    return false;
}

bool IsDataFileName(const QString& path) { return EndsWithAny(path, {".sdf", ".sdh"}); }

// A file title without its last four characters (the extension with its point).
QString WithoutExtension(const QString& title) { return title.left(std::max<qsizetype>(0, title.size() - 4)); }

// A text longer than the title and sample boxes hold.
bool TooLongForBox(const std::string& text)
{
    return text.size() > static_cast<size_t>(kTextBoxLimit) && Q(text).size() > kTextBoxLimit;
}

// The text of the file chosen to open, read once and checked before the document is reset:
// a file of which not one record reads as the kind that its name calls for, or whose title
// or sample name the boxes cannot hold whole, or a path that names no regular file, throws
// and so changes nothing. Nothing when the file cannot be read: the reader then does as it
// does for such a file.
std::optional<std::string> CheckedFileText(const QString& chosen)
{
    std::string text;
    try {
        text = ReadWholeFile(S(chosen));
    } catch (const NotRegularFileError&) {
        throw;
    } catch (const RunError&) {
        return std::nullopt;
    }
    SampleDoc probe;
    if (EndsWithAny(chosen, {".sdf", ".ssf"})) SetUpFullPhi(probe);
    else SetUpHalfPhi(probe);
    const bool data = IsDataFileName(chosen);
    const FileReading reading = data ? ReadDataText(probe, text) : ReadSplineText(probe, text);
    if (!reading.Recognised()) throw RunError(data ? kNotDataFile : kNotSplineFile);
    if (TooLongForBox(probe.data.title))
        throw RunError("The title of this file is longer than " + std::to_string(kTextBoxLimit) + " characters.");
    if (TooLongForBox(probe.data.sample))
        throw RunError("The sample name of this file is longer than " + std::to_string(kTextBoxLimit) +
                       " characters.");
    return text;
}

// What names the document's file, kept at the start of a save command: a write that fails
// puts it all back, so that the document keeps the file it had and not one never written.
struct FileNaming {
    std::string datafile;
    std::string confirmed;
    QString box;  // Text1
    bool changeToSave = false;
    QString caption;
    FileDialog::Choice choice;
};

FileNaming NamingOf(const frmMain& w)
{
    return {w.doc.data.datafile,        w.confirmedDataFile, w.edit().fileNameBox->text(),
            w.facts().changeToSave,     w.windowTitle(),     w.openSaveDialog->LastChoice()};
}

void PutBack(frmMain& w, const FileNaming& n)
{
    TakeDataFile(w.doc, n.datafile);
    w.confirmedDataFile = n.confirmed;
    w.edit().fileNameBox->setText(n.box);  // its handler disables Save, enabled again as it was
    w.facts().changeToSave = n.changeToSave;
    w.UpdateEnabling();
    w.setWindowTitle(n.caption);
    w.openSaveDialog->PutBack(n.choice);
}

}  // namespace

void frmMain::BuildFiles()
{
    connect(mnuFileOpenData, &QAction::triggered, this, AsCommand(*this, [this] { mnuFileOpenData_Click(); }));
    connect(mnuFileOpenSpline, &QAction::triggered, this, AsCommand(*this, [this] { mnuFileOpenSpline_Click(); }));
    connect(mnuFileOpenParam, &QAction::triggered, this, AsCommand(*this, [this] { mnuFileOpenParam_Click(); }));
    connect(mnuFileSave, &QAction::triggered, this, AsCommand(*this, [this] { mnuFileSave_Click(); }));
    connect(mnuFileSaveAsData, &QAction::triggered, this, AsCommand(*this, [this] { mnuFileSaveAsData_Click(); }));
    connect(mnuFileSaveAsSpline, &QAction::triggered, this, AsCommand(*this, [this] { mnuFileSaveAsSpline_Click(); }));
    connect(mnuFileSaveAsParam, &QAction::triggered, this, AsCommand(*this, [this] { mnuFileSaveAsParam_Click(); }));
}

// ---- Shared steps ----

void frmMain::CaptionNamesFile() { setWindowTitle(QString(kProgramTitle) + " (" + openSaveDialog->FileTitle() + ")"); }

QString frmMain::ProposedPath(const QString& extension) const
{
    QString folder = openSaveDialog->InitDir();
    if (!folder.isEmpty()) folder = WithSeparator(folder);
    return folder + edit_->fileNameBox->text() + extension;
}

void frmMain::TakeChosenFile(bool dataFile)
{
    TakeDataFile(doc, S(openSaveDialog->FileName()));
    confirmedDataFile = dataFile ? doc.data.datafile : std::string();
    edit_->fileNameBox->setText(WithoutExtension(openSaveDialog->FileTitle()));
}

void frmMain::OpenFile(const std::string* content)
{
    const QString chosen = openSaveDialog->FileName();
    // The grid follows the extension: full phi for data and spline files marked so.
    edit_->SelectOption(EndsWithAny(chosen, {".sdf", ".ssf"}) ? edit_->opFull : edit_->opHalf);
    // Data files by their extension; anything else is read as a spline file.
    FileReading reading;
    const bool data = IsDataFileName(Q(doc.data.datafile));
    try {
        if (data) reading = content ? ReadDataText(doc, *content) : ReadDataFileInto(doc, doc.data.datafile);
        else reading = content ? ReadSplineText(doc, *content) : ReadSplineFileInto(doc, S(chosen));
    } catch (const std::exception& e) {
        // Nothing read: the document stays as the reset and the grid option left it.
        Report(services_.dialogs(), "OpenFile", e, 2);
        return;
    }
    if (!data) facts_.splineMade = true;
    UpdateEnabling();
    // Finishing steps of both branches.
    try {
        edit_->titleBox->setText(Q(doc.data.title));
        edit_->sampleBox->setText(Q(doc.data.sample));
        SetCoarseBin(doc, CoarseBinFor(doc));
        edit_->labCoarse->setText(Q(Format(doc.show.phiorg, "0")));
        // A model record that no sample can hold: the weights stay, the model and what
        // followed it were not taken.
        if (!reading.failure.empty()) throw RunError(reading.failure);
        // Weights whose total lies beyond the single range are kept as read (each one is
        // written back unchanged) and reported here, as the weight entry reports them.
        if (!std::isfinite(doc.data.wtot)) throw RunError(kOverflow);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "OpenFile", e, 2);
    }
}

bool frmMain::OpenChosen(const QString& title, const QString& filter, const QString& proposed, bool propose)
{
    FileDialog& d = *openSaveDialog;
    d.SetDialogTitle(title);
    d.SetFlags(kFileMustExist);
    d.SetCancelError(true);
    d.SetFilter(filter);
    d.SetFilterIndex(1);
    if (propose) d.SetFileName(proposed);
    if (!d.ShowOpen()) return false;
    const QString chosen = d.FileName();
    const std::optional<std::string> text = CheckedFileText(chosen);
    Clear();
    d.SetInitDir(services_.sys.PathPart(chosen, true));
    TakeChosenFile(IsDataFileName(chosen));
    OpenFile(text ? &*text : nullptr);
    facts_.CloseNonStandardGrid();
    facts_.readyForAnalysis = true;
    UpdateEnabling();
    CaptionNamesFile();
    EditData();
    KeepAsSaved();
    return true;
}

// ---- Unsaved changes ----

namespace {

// What Save would write for the document; a document that cannot be written differs from
// every text written.
std::optional<std::string> SavedForm(const SampleDoc& doc)
{
    try {
        return DataFileText(doc);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool HoldsSomething(const SampleDoc& doc)
{
    return HasData(doc) || !doc.data.title.empty() || !doc.data.sample.empty() || doc.fit.npop > 0;
}

}  // namespace

bool frmMain::DocumentChanged() const
{
    if (!HoldsSomething(doc)) return false;
    if (!savedText_) return true;
    const std::optional<std::string> now = SavedForm(doc);
    return !now || *now != *savedText_;
}

void frmMain::KeepAsSaved() { savedText_ = SavedForm(doc); }

bool frmMain::SaveChangesFirst()
{
    if (!DocumentChanged()) return true;
    QString name = doc.data.datafile.empty() ? edit_->fileNameBox->text() : QFileInfo(Q(doc.data.datafile)).fileName();
    if (name.isEmpty()) name = "the new file";
    const int answer = MsgBox(services_.dialogs(), "Save the changes to " + name + "?", MsgIcon::Question, MsgButtons::YesNoCancel,
                              kProgramTitle);
    if (answer == kAnswerNo) return true;
    if (answer != kAnswerYes) return false;
    mnuFileSave_Click();
    // A save that failed or was cancelled keeps the document, and the command does not go on.
    return !DocumentChanged();
}

// ---- Opening ----

void frmMain::mnuFileOpenData_Click()
{
    try {
        if (!SaveChangesFirst()) return;
        if (!OpenChosen("Open Data File", "Data Files (*.sd*)|*.sd*|Spline Files (*.ss*)|*.ss*",
                        Q(doc.data.datafile), true))
            return;
        facts_.changeToSave = false;
        facts_.sampleTaken = true;
        facts_.emptyGridSetUp = false;
        UpdateEnabling();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "mnuFileOpenData", e);
    }
}

void frmMain::mnuFileOpenSpline_Click()
{
    try {
        if (!SaveChangesFirst()) return;
        const QString name = edit_->fileNameBox->text();
        const QString proposed = name + (doc.data.ndat == 26 ? ".ssf" : ".ssh");
        if (!OpenChosen("Open Spline File", "Spline Files (*.ss*)|*.ss*|Data Files (*.sd*)|*.sd*", proposed,
                        !name.isEmpty()))
            return;
        // The option that OpenFile selected already: selecting it again runs nothing.
        (doc.data.ndat == 26 ? edit_->opFull : edit_->opHalf)->setChecked(true);
        facts_.changeToSave = false;
        facts_.sampleTaken = true;
        UpdateEnabling();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "mnuFileOpenSpline", e);
    }
}

void frmMain::mnuFileOpenParam_Click()
{
    try {
        FileDialog& d = *openSaveDialog;
        d.SetDialogTitle("Open Parameter File");
        d.SetFlags(kFileMustExist);
        d.SetCancelError(true);
        d.SetFilter("Parameters (*.par)|*.par");
        if (!edit_->fileNameBox->text().isEmpty()) d.SetFileName(edit_->fileNameBox->text() + ".par");
        if (!d.ShowOpen()) return;
        ReadParameterFileInto(doc, S(d.FileName()));
        if (!frCalc->isHidden()) {
            ShowDataCurve(doc);
            analysis_->Fit();
        }
        facts_.parametersMade = true;
        facts_.changeToSave = false;
        UpdateEnabling();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "mnuFileOpenParam", e);
    }
}

// ---- Saving ----

bool frmMain::SaveWritesInPlace() const
{
    // Only a data file that the user chose or confirmed in a dialog is replaced without one,
    // and only when its extension is that of the current grid, so that it reads back.
    if (edit_->fileNameBox->text().isEmpty() || doc.data.datafile.empty()) return false;
    if (doc.data.datafile != confirmedDataFile) return false;
    const QString path = Q(doc.data.datafile);
    return doc.data.ndat == 26 ? path.endsWith(".sdf", Qt::CaseInsensitive)
                               : path.endsWith(".sdh", Qt::CaseInsensitive);
}

void frmMain::mnuFileSave_Click()
{
    if (!SaveWritesInPlace()) {
        mnuFileSaveAsData_Click();
        return;
    }
    WriteDataHere();
}

bool frmMain::WriteDataHere()
{
    try {
        WriteDataFile(doc, doc.data.datafile, &services_.writeLimit);
        KeepAsSaved();
        CaptionNamesFile();
        facts_.changeToSave = false;
        UpdateEnabling();
        return true;
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "mnuFileSave", e);
        return false;
    }
}

void frmMain::mnuFileSaveAsData_Click()
{
    const FileNaming before = NamingOf(*this);
    try {
        if (edit_->fileNameBox->text().isEmpty()) edit_->fileNameBox->setText(kNewName);
        const std::string proposed = S(ProposedPath(doc.data.ndat == 26 ? ".sdf" : ".sdh"));
        // A path the user has not confirmed is never written to without a dialog.
        if (proposed != doc.data.datafile) confirmedDataFile.clear();
        TakeDataFile(doc, proposed);
        FileDialog& d = *openSaveDialog;
        d.SetDialogTitle("Save Data File");
        d.SetFlags(kFileOverwritePrompt);
        d.SetCancelError(true);
        d.SetFilterIndex(1);
        if (doc.data.ndat == 51) {
            d.SetFilter("Half-Phi Data (*.sdh)|*.sdh");
            d.SetDefaultExt("sdh");
        } else {
            d.SetFilter("Full-Phi Data (*.sdf)|*.sdf");
            d.SetDefaultExt("sdf");
        }
        d.SetFileName(Q(doc.data.datafile));
        if (!d.ShowSave()) return;
        TakeChosenFile(true);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "mnuFileSaveAsData", e);
        return;
    }
    if (!WriteDataHere()) PutBack(*this, before);
}

void frmMain::mnuFileSaveAsParam_Click()
{
    try {
        FileDialog& d = *openSaveDialog;
        d.SetDialogTitle("Save Parameter File");
        d.SetFlags(kFileOverwritePrompt);
        d.SetCancelError(true);
        d.SetFilter("Parameter (*.par)|*.par");
        d.SetFileName(ProposedPath(".par"));
        d.SetDefaultExt("par");
        if (!d.ShowSave()) return;
        WriteParameterFile(doc, S(d.FileName()), &services_.writeLimit);
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "mnuFileSaveAsParam", e);
    }
}

void frmMain::mnuFileSaveAsSpline_Click()
{
    const FileNaming before = NamingOf(*this);
    bool chosen = false;
    try {
        if (ShownCurveCount(doc) >= 2) {
            MsgBox(services_.dialogs(), "Display only one curve to be saved", MsgIcon::None, MsgButtons::OK, kProgramTitle);
            ClearCurves(doc);
            Changed(kAnalysisChart);
            return;
        }
        if (edit_->fileNameBox->text().isEmpty()) edit_->fileNameBox->setText(kNewName);
        TakeDataFile(doc, S(ProposedPath(doc.data.ndat == 26 ? ".ssf" : ".ssh")));
        FileDialog& d = *openSaveDialog;
        d.SetDialogTitle("Save Spline File");
        d.SetFlags(kFileOverwritePrompt);
        d.SetCancelError(true);
        if (doc.data.ndat == 51) {
            d.SetFilter("Half-Phi Spline (*.ssh)|*.ssh");
            d.SetDefaultExt("ssh");
        } else {
            d.SetFilter("Full-Phi Spline (*.ssf)|*.ssf");
            d.SetDefaultExt("ssf");
        }
        d.SetFileName(Q(doc.data.datafile));
        if (!d.ShowSave()) return;
        TakeChosenFile(false);
        chosen = true;
        WriteSplineFile(doc, doc.data.datafile, &services_.writeLimit);
        CaptionNamesFile();
    } catch (const std::exception& e) {
        Report(services_.dialogs(), "mnuFileSaveAsSpline", e);
        if (chosen) PutBack(*this, before);
    }
}

}  // namespace dunmor
