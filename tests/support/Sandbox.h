#pragma once
// The program's surroundings in temporary folders, for the tools and benchmarks that start the
// windows outside the test suite: settings, a program folder holding copies of the files that
// lie beside the program, an empty documents folder, and services with scripted message boxes
// (each answers its first button, OK or Yes) and scripted file dialogs.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <initializer_list>

#include "ScriptedDialogs.h"
#include "ScriptedFileDialogs.h"
#include "platform/Services.h"

namespace dunmor::test {

class Sandbox {
public:
    // Further folders (below the root, e.g. "docs/Samples") are made too.
    explicit Sandbox(std::initializer_list<const char*> more = {}) : files(services)
    {
        QDir root(tmp_.path());
        for (const char* sub : {"settings", "prog", "docs"}) root.mkpath(sub);
        for (const char* sub : more) root.mkpath(sub);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root.filePath("settings"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root.filePath("settings"));
        const QDir beside(QCoreApplication::applicationDirPath());
        for (const char* name : {"TESTFULL.sdf", "TESTHALF.sdh", "TESTHALF.par", "Dunmor.html", "Title.png"})
            QFile::copy(beside.filePath(name), root.filePath(QString("prog/") + name));
        services.sys.SetProgramFolder(QDir::toNativeSeparators(root.filePath("prog")));
        services.sys.SetDocumentsFolder(QDir::toNativeSeparators(root.filePath("docs")));
        services.SetDialogs(&dialogs);
    }
    ~Sandbox() { services.SetDialogs(nullptr); }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    // A folder below the root, native.
    QString Path(const QString& sub) const { return QDir::toNativeSeparators(QDir(tmp_.path()).filePath(sub)); }

private:
    QTemporaryDir tmp_;

public:
    Services services;
    ScriptedDialogs dialogs;
    ScriptedFileDialogs files;
};

}  // namespace dunmor::test
