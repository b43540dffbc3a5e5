// The single-instance rule: a later start finds the running instance and brings it forward;
// only one copy of the program runs on a settings tree, however the starts meet.
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTimer>
#include <QUuid>
#include <atomic>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "frmMain_Fixture.h"
#include "platform/SingleInstance.h"

using namespace dunmor;

namespace {

class MainInstance : public test::MainWindowTest {
protected:
    QString LockPath() const { return tempPath("locks/" + QUuid::createUuid().toString(QUuid::Id128) + ".lock"); }
};

// Runs the later start on its own thread while this one serves the running instance.
bool FocusFromAnotherStart(const QString& key, Sounds& sounds)
{
    std::atomic<bool> done = false, found = false;
    std::thread later([&] {
        found = SingleInstance::FocusRunning(key, 5000, &sounds);
        done = true;
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done) loop.quit();
    });
    poll.start(10);
    loop.exec();
    later.join();
    return found;
}

TEST_F(MainInstance, LaterStartRestoresTheRunningWindow)
{
    QStringList sounds;
    services().sounds.SetListener([&](const QString& name) { sounds << name; });
    frmMain& w = Start();
    SingleInstance running(LockPath());
    ASSERT_TRUE(running.Claim());
    running.Serve(&w);
    ASSERT_TRUE(running.listening());
    w.showMinimized();
    ASSERT_TRUE(w.isMinimized());

    EXPECT_TRUE(FocusFromAnotherStart(running.key(), services().sounds));
    EXPECT_FALSE(w.isMinimized());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(sounds, QStringList({"RestoreUp"}));
}

TEST_F(MainInstance, NoRunningInstance)
{
    EXPECT_FALSE(SingleInstance::FocusRunning(SingleInstance::KeyFor(LockPath()), 500));
    SingleInstance first(LockPath());
    EXPECT_TRUE(first.Claim());
}

// A claim held in this process: a second claim on the same tree fails only while the first
// lives, and a claim on another tree is free.
TEST_F(MainInstance, ClaimsPerSettingsTree)
{
    const QString path = LockPath();
    auto first = std::make_unique<SingleInstance>(path);
    ASSERT_TRUE(first->Claim());
    first->Serve(nullptr);
    SingleInstance second(path);
    EXPECT_FALSE(second.Claim(100));
    SingleInstance other(LockPath());
    EXPECT_TRUE(other.Claim());
    first.reset();
    SingleInstance again(path);
    EXPECT_TRUE(again.Claim());
}

// Copies of the program itself, headless, sharing a home and settings tree of their own. The
// load step shows no blocking box there: the splash closes by itself and the update reminder
// is off in new settings.
class Programs : public MainInstance {
protected:
    void SetUp() override
    {
        MainInstance::SetUp();
        exe_ = QDir(QCoreApplication::applicationDirPath()).filePath("dunmor");
        if (!QFileInfo(exe_).isExecutable()) GTEST_SKIP() << "program not built";
        QDir().mkpath(tempPath("home/Documents"));
        QDir().mkpath(tempPath("home/.config/Pexor"));
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("HOME", tempPath("home"));
        env_.insert("XDG_CONFIG_HOME", tempPath("home/.config"));
        env_.insert("XDG_DOCUMENTS_DIR", tempPath("home/Documents"));
        env_.insert("QT_QPA_PLATFORM", "offscreen");
        lockPath_ = tempPath("home/.config/Pexor/Dunmor.lock");
        key_ = SingleInstance::KeyFor(lockPath_);
        watcher_.addPaths({tempPath("home/.config/Pexor"), QDir::tempPath()});
    }
    void TearDown() override
    {
        for (auto& p : programs_) {
            if (p->state() == QProcess::NotRunning) continue;
            ::kill(static_cast<pid_t>(p->processId()), SIGCONT);
            p->kill();
            p->waitForFinished(30000);
        }
        programs_.clear();
        if (!key_.isEmpty()) QLocalServer::removeServer(key_);  // left by a killed program
        QFile::remove(SingleInstance::SpareLockPath(tempPath("home/.config/Pexor/Dunmor.lock")));
        MainInstance::TearDown();
    }

    QProcess& Launch()
    {
        programs_.push_back(std::make_unique<QProcess>());
        QProcess& p = *programs_.back();
        p.setProcessEnvironment(env_);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Each copy in a process group of its own: a copy stopped by a test must not share a
        // group that may be orphaned (as when ./test runs detached), for the system then hangs
        // up on every stopped group as other processes of the group end.
        p.setChildProcessModifier([] { ::setpgid(0, 0); });
        QObject::connect(&p, &QProcess::finished, &loop_, [this] { Check(); });
        p.start(exe_, {});
        return p;
    }
    // Waits on the programs' ends and on changes of the settings and socket folders until the
    // condition holds; false only when the generous safety timeout passes first.
    bool WaitFor(std::function<bool()> condition)
    {
        condition_ = std::move(condition);
        if (condition_()) return true;
        bool met = false;
        QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &loop_, [this] { Check(); });
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, &loop_, [&] { loop_.exit(1); });
        safety.start(120000);
        met = loop_.exec() == 0;
        QObject::disconnect(&watcher_, nullptr, &loop_, nullptr);
        return met;
    }
    // A program that has come up: it holds the lock and its socket answers.
    bool Up(const QProcess& p)
    {
        qint64 pid = 0;
        QString host, app;
        QLockFile probe(lockPath_);
        if (!probe.getLockInfo(&pid, &host, &app) || pid != p.processId()) return false;
        return SingleInstance::FocusRunning(key_, 30000);
    }
    int Running() const
    {
        int n = 0;
        for (const auto& p : programs_) n += p->state() != QProcess::NotRunning;
        return n;
    }
    void Check()
    {
        if (condition_ && condition_()) loop_.exit(0);
    }

    // Starts copies at once: all but one end normally, and that one runs and answers.
    void StartTogetherAndExpectOneRunning(int copies)
    {
        for (int i = 0; i < copies; ++i) Launch();
        ASSERT_TRUE(WaitFor([&] { return Running() <= 1; })) << Running() << " running";
        ASSERT_EQ(Running(), 1);
        for (const auto& p : programs_) {
            if (p->state() != QProcess::NotRunning) {
                EXPECT_TRUE(Up(*p));
                continue;
            }
            EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(p->exitCode(), 0);
        }
    }
    // Kills the program and waits for its end, as a power cut would end it.
    void Kill(QProcess& p)
    {
        p.kill();
        ASSERT_TRUE(WaitFor([&] { return p.state() == QProcess::NotRunning; }));
    }
    void WriteLock(const QByteArray& bytes) const
    {
        QFile f(lockPath_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    QString exe_, lockPath_, key_;
    QProcessEnvironment env_;
    std::vector<std::unique_ptr<QProcess>> programs_;

private:
    QFileSystemWatcher watcher_;
    QEventLoop loop_;
    std::function<bool()> condition_;
};

TEST_F(Programs, SecondProgramEndsAndTheFirstRuns)
{
    QProcess& first = Launch();
    ASSERT_TRUE(WaitFor([&] { return Up(first); }));
    QProcess& second = Launch();
    ASSERT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

// Four copies started at once: three end, one runs and answers.
TEST_F(Programs, SeveralStartedAtOnceLeaveOneRunning)
{
    StartTogetherAndExpectOneRunning(4);
}

// A copy that is frozen still owns the settings: a later start does not run beside it.
TEST_F(Programs, StartWhileTheFirstIsFrozenEnds)
{
    QProcess& first = Launch();
    ASSERT_TRUE(WaitFor([&] { return Up(first); }));
    ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGSTOP), 0);
    QProcess& second = Launch();
    const bool ended = WaitFor([&] { return second.state() == QProcess::NotRunning; });
    ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
    ASSERT_TRUE(ended);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
}

// A copy killed outright leaves its lock and socket behind; the next start takes them over.
TEST_F(Programs, StaleLockOfAKilledCopyDoesNotStopTheStart)
{
    QProcess& killed = Launch();
    ASSERT_TRUE(WaitFor([&] { return Up(killed); }));
    killed.kill();
    ASSERT_TRUE(WaitFor([&] { return killed.state() == QProcess::NotRunning; }));
    ASSERT_TRUE(QFileInfo::exists(lockPath_));

    QProcess& next = Launch();
    ASSERT_TRUE(WaitFor([&] { return next.state() == QProcess::NotRunning || Up(next); }));
    EXPECT_EQ(next.state(), QProcess::Running);
}

// What a power cut or a full disk may leave in the lock's place, or a lock naming a process
// that is now another program: none of it is a running copy, so the start goes on at once and
// the program comes up with its window shown (its socket answers that its window came forward).
TEST_F(Programs, DamagedLockDoesNotStopTheStart)
{
    const QByteArray otherProgram = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                    QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
                                    QSysInfo::machineHostName().toUtf8() + '\n';
    struct Case {
        const char* what;
        std::function<void()> leave;
    };
    const std::vector<Case> cases = {
        {"empty file", [&] { WriteLock(""); }},
        {"garbled file", [&] { WriteLock("\x01\x7f\xfe" "garbage\n\n-3\n"); }},
        {"live process of another program", [&] { WriteLock(otherProgram); }},
        // A folder cannot be read as a lock file by anyone, root included.
        {"folder in its place", [&] { ASSERT_TRUE(QDir().mkpath(lockPath_)); }},
        // Only a user who is not root is kept from reading this one; root reads it as garbled.
        {"file without access", [&] {
             WriteLock("garbage");
             ASSERT_EQ(::chmod(QFile::encodeName(lockPath_).constData(), 0), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.leave();
        QProcess& p = Launch();
        ASSERT_TRUE(WaitFor([&] { return p.state() == QProcess::NotRunning || Up(p); }));
        EXPECT_EQ(p.state(), QProcess::Running);
        Kill(p);
        QDir(lockPath_).removeRecursively();
        QFile::remove(lockPath_);
    }
}

// A settings folder that cannot be written (here a file takes the folder's place, which stops
// root too): the lock is kept in the folder of temporary files, so of two copies started
// together one runs and the other hands over to it and ends.
TEST_F(Programs, UnwritableSettingsFolderKeepsOneRunning)
{
    const QString folder = QFileInfo(lockPath_).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    lockPath_ = SingleInstance::SpareLockPath(lockPath_);  // the socket name stays the tree's

    StartTogetherAndExpectOneRunning(2);
}

}  // namespace
