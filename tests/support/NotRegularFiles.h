#pragma once
// Paths that name no regular file, for the readers to refuse: a named pipe, and links to the
// devices /dev/null and /dev/zero.
//
// A reader that opens the pipe as a file waits for a writer. WaitingPipe holds a writer ready
// that opens its side and closes it at once, so such a reader finds the pipe's end and reads an
// empty text instead of waiting for ever. A reader that takes /dev/null for a file reads an
// empty text too; one that takes /dev/zero for a file reads it without end, so a test tries the
// link to /dev/zero only after it has seen the link to /dev/null refused.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace dunmor::test {

class WaitingPipe {
public:
    explicit WaitingPipe(std::string path) : path_(std::move(path))
    {
        std::filesystem::remove(path_);
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        // Opening the writer's side waits until a reader opens the pipe.
        if (made_)
            writer_ = std::thread([p = path_] {
                const int fd = ::open(p.c_str(), O_WRONLY | O_CLOEXEC);
                if (fd >= 0) ::close(fd);
            });
    }
    ~WaitingPipe()
    {
        if (!made_) return;
        // A reader of the test's own lets the writer's open end when no reader came, and is held
        // until then.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        writer_.join();
        if (fd >= 0) ::close(fd);
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    WaitingPipe(const WaitingPipe&) = delete;
    WaitingPipe& operator=(const WaitingPipe&) = delete;

    bool made() const { return made_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool made_ = false;
    std::thread writer_;
};

// The kinds of NotRegularFile, in the order a test tries them.
inline constexpr const char* kNotRegularKinds[] = {"pipe", "/dev/null", "/dev/zero"};

// One of kNotRegularKinds at path, for as long as the object lives: a WaitingPipe, or a link to
// the device.
class NotRegularFile {
public:
    NotRegularFile(const std::string& path, const std::string& kind)
    {
        if (kind == "pipe") {
            made_ = pipe_.emplace(path).made();
        } else {
            std::error_code ec;
            std::filesystem::remove(path, ec);
            std::filesystem::create_symlink(kind, path, ec);
            made_ = !ec;
        }
    }
    bool made() const { return made_; }

private:
    std::optional<WaitingPipe> pipe_;
    bool made_ = false;
};

}  // namespace dunmor::test
