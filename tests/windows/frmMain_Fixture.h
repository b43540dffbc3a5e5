#pragma once
// A main window started in temporary folders: the program folder holds copies of the files
// that lie beside the program, the documents folder is empty, and no printer answer is fixed.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <memory>

#include "WindowTest.h"
#include "platform/Printers.h"
#include "platform/SettingsStore.h"
#include "platform/Sounds.h"
#include "platform/SysUtil.h"
#include "windows/common/ProgramWide.h"
#include "windows/main/AnalysisView.h"
#include "windows/main/CompositeView.h"
#include "windows/main/EditView.h"
#include "windows/main/frmMain.h"

namespace dunmor::test {

class MainWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QDir(tempPath("")).mkpath("prog");
        QDir(tempPath("")).mkpath("docs");
        const QDir beside(QCoreApplication::applicationDirPath());
        for (const char* name : {"TESTFULL.sdf", "TESTHALF.sdh", "TESTHALF.par", "Dunmor.html", "Title.png"})
            QFile::copy(beside.filePath(name), QDir(tempPath("prog")).filePath(name));
        services().sys.SetProgramFolder(QDir::toNativeSeparators(tempPath("prog")));
        services().sys.SetDocumentsFolder(QDir::toNativeSeparators(tempPath("docs")));
    }
    void TearDown() override
    {
        // The listeners may refer to a test's locals, gone by now.
        services().SetSettingsWriteListener(nullptr);
        services().sounds.SetListener(nullptr);
        // Shut down without the question about unsaved changes that closing would ask.
        if (main_) {
            main_->Form_Unload();
            main_->close();
        }
        main_.reset();
        WindowTest::TearDown();
    }

    // Creates the window and runs its load step.
    frmMain& Start()
    {
        main_.reset();  // the window before goes first: a window leaves the services as it found them
        main_ = std::make_unique<frmMain>(services());
        main_->Form_Load();
        return *main_;
    }
    frmMain& main() { return *main_; }

    // A value stored in the settings, read the way the program reads it ("" when missing).
    static QString Stored(const QString& name)
    {
        SettingsStore store;
        return store.ReadSetting("Dunmor", name, "");
    }
    static void Store(const QString& name, const QString& value)
    {
        SettingsStore store;
        store.WriteSetting("Dunmor", name, value);
    }

    QString docs() const { return QDir::toNativeSeparators(tempPath("docs")) + QDir::separator(); }
    QString prog() const { return QDir::toNativeSeparators(tempPath("prog")) + QDir::separator(); }

private:
    std::unique_ptr<frmMain> main_;
};

}  // namespace dunmor::test
