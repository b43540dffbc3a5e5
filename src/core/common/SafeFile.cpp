#include "common/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#define DUNMOR_POSIX_FILES 1
#endif

#include "common/RunError.h"

namespace dunmor {

namespace fs = std::filesystem;

namespace {


[[noreturn]] void Fail(int error) { throw RunError(WriteErrorDescription(error)); }

// How much of n bytes the disk takes now: all of them, or what the limit leaves; 0 with errno
// set when it takes none.
std::size_t Allowed(const WriteLimit* limit, std::size_t n)
{
    if (!limit || !limit->on) return n;
    if (limit->left == 0) errno = limit->error;
    return std::min(n, limit->left);
}

void Taken(WriteLimit* limit, std::size_t n)
{
    if (limit && limit->on) limit->left -= std::min(n, limit->left);
}

// A name for the temporary file beside the target: hidden, with this process's id and a random
// number, so that no counter is shared between writes; the caller creates it exclusively and
// takes another name if it exists already. The target's name is shortened in it so that it
// stays a valid name.
fs::path TemporaryBeside(const fs::path& folder, const fs::path& target)
{
    std::string base = target.filename().string().substr(0, 180);
#ifdef DUNMOR_POSIX_FILES
    const long id = static_cast<long>(::getpid());
#else
    const long id = 0;
#endif
    std::random_device random;
    const unsigned long long draw = (static_cast<unsigned long long>(random()) << 32) ^ random();
    return folder / ("." + base + "." + std::to_string(id) + "-" + std::to_string(draw) + ".tmp");
}

#ifdef DUNMOR_POSIX_FILES
// Temporary files of the same target left by a save whose process was killed: their names
// carry the process id, and a process that no longer runs will not finish them.
void RemoveStaleTemporaries(const fs::path& folder, const fs::path& target)
{
    const std::string prefix = "." + target.filename().string().substr(0, 180) + ".";
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".tmp") != 0)
            continue;
        const std::string serial = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        const std::size_t dash = serial.find('-');
        if (dash == 0 || dash == std::string::npos ||
            serial.find_first_not_of("0123456789-") != std::string::npos)
            continue;
        const long pid = std::strtol(serial.substr(0, dash).c_str(), nullptr, 10);
        if (pid <= 0 || pid == static_cast<long>(::getpid())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}
#endif

}  // namespace

std::string WriteErrorDescription(int error)
{
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return "Disk full";
    case ENOENT:
    case ENOTDIR:
        return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return kPermissionDenied;
    case EIO:
        return kDeviceIOError;
    default: {
        std::string text = std::generic_category().message(error);
        return text.empty() ? std::string(kDeviceIOError) : text;
    }
    }
}

void WriteWholeFile(const std::string& path, std::string_view text, WriteLimit* limit)
{
    if (path.empty()) Fail(ENOENT);
    std::error_code ec;
    fs::path target(path);
    // A link is followed, so that the file it names is replaced and the link stays a link.
    if (fs::is_symlink(target, ec)) {
        fs::path real = fs::canonical(target, ec);
        if (!ec) target = real;
    }
    if (fs::is_directory(target, ec)) Fail(EISDIR);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";

#ifdef DUNMOR_POSIX_FILES
    // A file that may not be written is not replaced either, though its folder may be written.
    if (::access(target.c_str(), F_OK) == 0 && ::access(target.c_str(), W_OK) != 0) Fail(errno);
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = TemporaryBeside(folder, target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) Fail(errno);
    }
    // Gives up the temporary file and reports the failure; the old file is untouched.
    auto abandon = [&](int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        Fail(error);
    };
    // The new file keeps the permissions of the one it replaces.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) (void)::fchmod(fd, old.st_mode & 07777);

    std::size_t done = 0;
    while (done < text.size()) {
        const std::size_t n = Allowed(limit, text.size() - done);
        if (n == 0) abandon(errno);
        const ssize_t w = ::write(fd, text.data() + done, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        if (w == 0) abandon(ENOSPC);
        Taken(limit, static_cast<std::size_t>(w));
        done += static_cast<std::size_t>(w);
    }
    // On the disk before it takes the old file's place: a crash leaves one or the other whole.
    if (::fsync(fd) != 0 && errno != EINVAL) abandon(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) abandon(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0) abandon(errno);
    RemoveStaleTemporaries(folder, target);
    // The folder's entry too, so that the new name survives a crash.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
#else
    if (!fs::is_directory(folder, ec)) Fail(ENOENT);
    fs::path temp;
    std::FILE* f = nullptr;
    for (int attempt = 0; !f; ++attempt) {
        temp = TemporaryBeside(folder, target);
        errno = 0;
        f = std::fopen(temp.string().c_str(), "wbx");
        if (!f && (errno != EEXIST || attempt >= 100)) Fail(errno ? errno : EACCES);
    }
    auto abandon = [&](int error) {
        if (f) std::fclose(f);
        fs::remove(temp, ec);
        Fail(error);
    };
    std::size_t done = 0;
    while (done < text.size()) {
        const std::size_t n = Allowed(limit, text.size() - done);
        if (n == 0) abandon(errno);
        const std::size_t w = std::fwrite(text.data() + done, 1, n, f);
        Taken(limit, w);
        done += w;
        if (w < n) abandon(errno ? errno : ENOSPC);
    }
    if (std::fflush(f) != 0) abandon(errno ? errno : ENOSPC);
    const int closed = std::fclose(f);
    f = nullptr;
    if (closed != 0) abandon(errno ? errno : ENOSPC);
    fs::rename(temp, target, ec);
    if (ec) abandon(ec.default_error_condition().category() == std::generic_category()
                        ? ec.default_error_condition().value()
                        : EACCES);
#endif
}

}  // namespace dunmor
