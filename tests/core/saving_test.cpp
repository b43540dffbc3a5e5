// Saving: every writer replaces its file whole or not at all, and a failure says what happened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "TestDocs.h"
#include "common/FieldReader.h"
#include "common/RunError.h"
#include "common/SafeFile.h"
#include "sample/DataFile.h"
#include "sample/SplineFile.h"
#include "sample/TareFile.h"

using namespace dunmor;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh folder named after it. TearDown gives the owner full rights again before
// removing it, since a test may leave a folder read-only.
class SavingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = test::TempPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // The names in the folder: a failed save leaves no temporary file behind.
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
        return names;
    }
    // Runs a save and returns the description of the RunError it throws, or "no failure" if it
    // returns normally. Other exceptions pass through.
    static std::string Description(const std::function<void()>& save)
    {
        try {
            save();
        } catch (const RunError& e) {
            return e.Description();
        }
        return "no failure";
    }
    fs::path dir_;
};

// A half-phi sample with weights and two subpopulations; `tag` makes each one's file differ.
SampleDoc Sample(const std::string& tag)
{
    SampleDoc doc = test::GridDoc(51);
    doc.data.title = tag + " core, upper unit";
    doc.data.sample = tag;
    // Only the "New" sample shifts weights and the first mode by 1, so its files differ from the
    // "Old" ones; the first test asserts this before it makes saves fail.
    const float change = tag == "New" ? 1 : 0;
    for (int i = 15; i <= 35; ++i) doc.data.wt[i] = 0.5f * i + change;
    doc.fit.imodel = 3;
    doc.fit.npop = 2;
    doc.fit.pmode[1] = 1.25f + change, doc.fit.pdisp[1] = -0.4f, doc.fit.pfrac[1] = 0.6f;
    doc.fit.pmode[2] = 3.5f, doc.fit.pdisp[2] = -0.7f, doc.fit.pfrac[2] = 0.4f;
    doc.show.bshowdat = 1;
    for (int j = 1; j <= 521; ++j) doc.fit.gwt[j] = 0.01f * j;
    return doc;
}

std::string TareText(const SampleDoc& doc)
{
    std::vector<TareRow> rows;
    for (int i = 1; i <= doc.data.ndat; ++i) rows.push_back({doc.data.phi[i], doc.data.wt[i]});
    return TareFileText(rows);
}

// A writer under test: its file name, its save function with an optional write limit, and the
// function giving the exact text it must write.
struct Writer {
    const char* file;
    std::function<void(const SampleDoc&, const std::string&, WriteLimit*)> write;
    std::function<std::string(const SampleDoc&)> text;
};

const Writer kWriters[] = {
    {"a.sdh", WriteDataFile, DataFileText},
    {"a.par", WriteParameterFile, ParameterFileText},
    {"a.ssh", WriteSplineFile, SplineFileText},
    {"a.sth", [](const SampleDoc& d, const std::string& p, WriteLimit* l) { WriteWholeFile(p, TareText(d), l); },
     TareText},
};

TEST_F(SavingTest, FailedSaveLeavesTheOldFileAsItWas)
{
    struct Failure {
        double part;  // share of the new file the disk takes before it fails
        int error;
        const char* description;
    };
    const Failure failures[] = {
        {0, ENOSPC, "Disk full"},
        {0.5, ENOSPC, "Disk full"},
        {0.99, EDQUOT, "Disk full"},
        {0.5, EIO, "Device I/O error"},
        {0.5, EACCES, "Permission denied"},
    };
    const SampleDoc before = Sample("Old"), after = Sample("New");
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.file);
        const std::string path = Path(w.file);
        w.write(before, path, nullptr);
        const std::string old = ReadWholeFile(path);
        ASSERT_EQ(old, w.text(before));
        const std::string wanted = w.text(after);
        ASSERT_NE(old, wanted);
        for (const Failure& f : failures) {
            SCOPED_TRACE(f.description);
            {
                // The limit lets part × size of the new text through before the write fails with
                // f.error. With part 0 nothing is written; with 0.99 all but the last percent is.
                WriteLimit full{true, static_cast<size_t>(f.part * wanted.size()), f.error};
                EXPECT_EQ(Description([&] { w.write(after, path, &full); }), f.description);
            }
            // The old content stays, and the folder holds only the target, so the failed save left
            // no temporary file.
            EXPECT_EQ(ReadWholeFile(path), old);
            EXPECT_EQ(Names(), std::set<std::string>{w.file});
        }
        // With room on the disk the save replaces the file whole.
        w.write(after, path, nullptr);
        EXPECT_EQ(ReadWholeFile(path), wanted);
        EXPECT_EQ(Names(), std::set<std::string>{w.file});
        // Removing the file leaves the folder empty for the next writer, whose Names checks expect
        // only its own file.
        fs::remove(path);
    }
}

TEST_F(SavingTest, FailuresOfThePlaceSayWhatHappened)
{
    // The plain file yields a path that uses a file as a folder, and folder.sdh stands as a folder
    // where the file should go.
    std::string file = Path("plain.txt");
    WriteWholeFile(file, "x");
    fs::create_directory(Path("folder.sdh"));
    struct Case {
        std::string path;
        const char* description;
    };
    const Case cases[] = {
        {Path("missing/a.sdh"), "Path not found"},
        {file + "/a.sdh", "Path not found"},   // a file where a folder should be
        {Path("folder.sdh"), "Permission denied"},
        {"", "Path not found"},
    };
    const SampleDoc doc = Sample("New");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Description([&] { WriteDataFile(doc, c.path); }), c.description);
    }
    // None of the failed saves creates anything or changes plain.txt.
    EXPECT_EQ(Names(), (std::set<std::string>{"folder.sdh", "plain.txt"}));
    EXPECT_EQ(ReadWholeFile(file), "x");
}

// A folder or a file that may not be written (not for a user whom permissions do not stop).
TEST_F(SavingTest, WriteProtectedPlacesSayPermissionDenied)
{
    const SampleDoc doc = Sample("New");
    fs::create_directory(Path("locked"));
    WriteWholeFile(Path("locked/a.sdh"), "old");
    WriteWholeFile(Path("kept.sdh"), "old");
    // kept.sdh becomes read-only itself. The folder keeps read and search rights, so its file
    // stays readable while nothing can be added or replaced in it.
    fs::permissions(Path("kept.sdh"), fs::perms::owner_read);
    fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    // A user whom permissions do not stop, such as root, could write anyway, so the test is
    // skipped.
    if (::access(Path("locked").c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not stop this user";
    for (const char* name : {"locked/a.sdh", "kept.sdh"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Description([&] { WriteDataFile(doc, Path(name)); }), "Permission denied");
        EXPECT_EQ(ReadWholeFile(Path(name)), "old");
    }
    EXPECT_EQ(Names(), (std::set<std::string>{"kept.sdh", "locked"}));
    // Gives the folder its rights back; TearDown does the same for runs that stop earlier.
    fs::permissions(Path("locked"), fs::perms::owner_all);
}

TEST_F(SavingTest, ReplacedFileKeepsItsPermissionsAndLinks)
{
    const std::string path = Path("a.sdh");
    WriteWholeFile(path, "old");
    // Mode 0640 and a link to the file: saving through the link must replace the target's content,
    // keep the link a link and keep the mode.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(path, Path("link.sdh"));
    const SampleDoc doc = Sample("New");
    WriteDataFile(doc, Path("link.sdh"));
    EXPECT_TRUE(fs::is_symlink(Path("link.sdh")));
    EXPECT_EQ(ReadWholeFile(path), DataFileText(doc));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(), (std::set<std::string>{"a.sdh", "link.sdh"}));
}

// A save whose process was killed leaves its temporary file; the next save of that file
// removes it, but not those of a process still running or of another file.
TEST_F(SavingTest, SaveClearsWhatAKilledSaveLeftBehind)
{
    // A child that exits at once and is reaped gives the pid of a process that has ended. The
    // test's parent process serves as one still running.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), running = std::to_string(::getppid());
    for (const std::string& name : {".a.sdh." + dead + "-0.tmp", ".a.sdh." + running + "-3.tmp",
                                    ".b.sdh." + dead + "-0.tmp"})
        std::ofstream(Path(name)) << "half";
    WriteDataFile(Sample("New"), Path("a.sdh"));
    // Only the temporary of a.sdh from the ended process is gone; the one of the running process
    // and the one for b.sdh stay.
    EXPECT_EQ(Names(), (std::set<std::string>{"a.sdh", ".a.sdh." + running + "-3.tmp", ".b.sdh." + dead + "-0.tmp"}));
}

}  // namespace
