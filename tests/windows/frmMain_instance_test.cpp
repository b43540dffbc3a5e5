// The single-instance rule: a later start finds the running instance and brings it forward.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocalServer>
#include <QProcess>
#include <QUuid>
#include <atomic>
#include <thread>

#include "frmMain_Fixture.h"
#include "platform/SingleInstance.h"

using namespace dunmor;

namespace {

class MainInstance : public test::MainWindowTest {};

// Runs the later start on its own thread while this one serves the running instance.
bool FocusFromAnotherStart(const QString& key)
{
    std::atomic<bool> done = false, found = false;
    std::thread later([&] {
        found = SingleInstance::FocusRunning(key, 5000);
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    later.join();
    return found;
}

// Waits until the file exists, watching the folders from `base` down to it as they appear;
// false when the program ends first.
bool WaitForFile(const QString& base, const QString& path, const QProcess& program)
{
    QFileSystemWatcher watcher;
    QStringList folders;
    for (QDir d = QFileInfo(path).dir(); d.path().startsWith(base); d = QFileInfo(d.path()).dir())
        folders.prepend(d.path());
    while (!QFileInfo::exists(path)) {
        if (program.state() != QProcess::Running) return false;
        for (const QString& f : folders)
            if (QFileInfo::exists(f) && !watcher.directories().contains(f)) watcher.addPath(f);
        if (QFileInfo::exists(path)) break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

TEST_F(MainInstance, LaterStartRestoresTheRunningWindow)
{
    QStringList sounds;
    SetSoundListener([&](const QString& name) { sounds << name; });
    frmMain& w = Start();
    const QString key = "Dunmor.test." + QUuid::createUuid().toString(QUuid::Id128);
    SingleInstance running(&w, key);
    ASSERT_TRUE(running.listening());
    w.showMinimized();
    ASSERT_TRUE(w.isMinimized());

    EXPECT_TRUE(FocusFromAnotherStart(key));
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(sounds, QStringList({"RestoreUp"}));
}

TEST_F(MainInstance, NoRunningInstance)
{
    const QString key = "Dunmor.test." + QUuid::createUuid().toString(QUuid::Id128);
    EXPECT_FALSE(SingleInstance::FocusRunning(key, 500));
}

TEST_F(MainInstance, SecondProgramEndsAndTheFirstRuns)
{
    const QString exe = QDir(QCoreApplication::applicationDirPath()).filePath("dunmor");
    if (!QFileInfo(exe).isExecutable()) GTEST_SKIP() << "program not built";
    // Both starts share a home of their own, so they meet each other and nothing else.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", tempPath("home"));
    env.insert("XDG_CONFIG_HOME", tempPath("home/.config"));
    env.insert("XDG_DOCUMENTS_DIR", tempPath("home/Documents"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(tempPath("home/Documents"));
    QProcess first, second;
    first.setProcessEnvironment(env);
    second.setProcessEnvironment(env);
    first.start(exe, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    // The first is up once its load step has copied the sample files.
    const QString copied = tempPath("home/Documents/Pexor/Dunmor/TESTHALF.par");
    ASSERT_TRUE(WaitForFile(tempPath("home"), copied, first));

    second.start(exe, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(5000);
    QLocalServer::removeServer(SingleInstance::KeyFor(tempPath("home")));  // left by the killed program
}

}  // namespace
