/*
 * Reads a whole regular file into memory and then walks that text field by field. ReadWholeFile
 * checks the path's kind both before and after opening, so that a pipe or device is refused rather
 * than read, and turns a failed open into one of the run-time descriptions. A FieldReader keeps a
 * position in its text and a flag saying whether the last field ended at a comma. ReadText moves
 * both, and the numeric reads build on ReadText, each setting the kind that LastKind reports.
 */
#include "common/FieldReader.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define DUNMOR_POSIX_FILES 1
#endif

#include "common/FileText.h"
#include "common/NumVal.h"
#include "common/RunError.h"

namespace dunmor {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Picks a description for a failed open by looking at the path afterwards: a missing parent folder
// gives "Path not found", and a directory, an existing file or any write gives "Permission
// denied". Only a read of a path that is not there gives "File not found". Errors of the checks go
// into ec, so a check that fails counts as false.
[[noreturn]] void ThrowOpenError(const std::string& path, bool writing)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(path);
    fs::path parent = p.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) throw RunError(kPathNotFound);
    if (fs::is_directory(p, ec)) throw RunError(kPermissionDenied);
    if (writing || fs::exists(p, ec)) throw RunError(kPermissionDenied);
    throw RunError(kFileNotFound);
}
}  // namespace

std::string ReadWholeFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // An empty path has no parent and names nothing, so ThrowOpenError reports "File not found".
    if (path.empty()) ThrowOpenError(path, false);
    // Only a regular file is read: a named pipe may wait for a writer for ever and a device
    // such as /dev/zero never ends.
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) ThrowOpenError(path, false);
    // A path that does not exist passes here; the open below then fails and names the right error.
    if (fs::exists(status) && !fs::is_regular_file(status)) throw NotRegularFileError();
    std::string text;
#ifdef DUNMOR_POSIX_FILES
    // Opened without waiting, and looked at once more, should the path have changed since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) ThrowOpenError(path, false);
    struct stat opened {};
    // A failed fstat is treated like a file that is not regular.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        throw NotRegularFileError();
    }
    // One buffer of the file's size; whatever the size did not tell (a file that grew
    // meanwhile) is added after it.
    text.reserve(static_cast<size_t>(opened.st_size));
    char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // A read cut short by a signal is tried again rather than reported as a device error.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            throw RunError(kDeviceIOError);
        }
        // Only a zero-byte read ends the loop, so bytes beyond the size reserved above are still
        // read.
        if (n == 0) break;
        text.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
#else
    std::ifstream in(path, std::ios::binary);
    if (!in) ThrowOpenError(path, false);
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<size_t>(in.gcount()));
#endif
    return text;
}

// Members are initialised in declaration order, so owned_ holds the content before text_ becomes a
// view of it, past any byte-order mark.
FieldReader::FieldReader(std::string content) : owned_(std::move(content)), text_(WithoutByteOrderMark(owned_)) {}

FieldReader::FieldReader(std::string_view text, View) : text_(WithoutByteOrderMark(text)) {}


bool FieldReader::AtEnd() const
{
    // Scans ahead without moving pos_ and ignores afterComma_: after "1," at the end of the text
    // it reports the end, though ReadText would still give an empty last field.
    for (size_t i = pos_; i < text_.size(); ++i)
        if (!IsBlank(text_[i]) && !IsLineEnd(text_[i])) return false;
    return true;
}

std::string_view FieldReader::Peek(size_t n) const
{
    return std::string_view(text_).substr(pos_, n);
}

void FieldReader::SkipRestOfLine()
{
    const size_t n = text_.size();
    while (pos_ < n && !IsLineEnd(text_[pos_])) ++pos_;
    if (pos_ < n && text_[pos_] == '\r') ++pos_;
    if (pos_ < n && text_[pos_] == '\n') ++pos_;
    // A new line starts with no pending comma, so no empty field is reported for it.
    afterComma_ = false;
}

std::string FieldReader::ReadText()
{
    const size_t n = text_.size();
    while (pos_ < n && IsBlank(text_[pos_])) ++pos_;
    // Example: for "a,\r\nb" the first read gives "a" and sets afterComma_, the second meets the
    // line end and gives "", and the third gives "b".
    if (afterComma_ && (pos_ >= n || IsLineEnd(text_[pos_]))) {
        // A comma just before a line end: an empty last field on that line.
        afterComma_ = false;
        if (pos_ < n && text_[pos_] == '\r') ++pos_;
        if (pos_ < n && text_[pos_] == '\n') ++pos_;
        lastKind_ = FieldKind::Empty;
        return "";
    }
    while (pos_ < n && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
    if (pos_ >= n) throw EndOfFileError();

    std::string field;
    if (text_[pos_] == '"') {
        // Up to the closing quote; two quotes in a row are one quote of the text.
        size_t from = pos_ + 1;
        for (;;) {
            // An unclosed quote takes the rest of the text as the field.
            size_t close = text_.find('"', from);
            if (close == std::string_view::npos) close = n;
            field.append(text_.substr(from, close - from));
            // Example: the field "say ""hi""" in quotes reads as say "hi".
            if (close + 1 < n && text_[close + 1] == '"') {
                field += '"';
                from = close + 2;
                continue;
            }
            pos_ = std::min(close + 1, n);
            break;
        }
        while (pos_ < n && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
        lastKind_ = FieldKind::Quoted;
    } else {
        size_t start = pos_;
        while (pos_ < n && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
        // Leading blanks were skipped above and trailing ones are cut next, so "  7  ," gives "7",
        // and a field of blanks only is Empty.
        field = std::string(text_.substr(start, pos_ - start));
        while (!field.empty() && IsBlank(field.back())) field.pop_back();
        lastKind_ = field.empty() ? FieldKind::Empty : FieldKind::Other;
    }
    afterComma_ = false;
    if (pos_ < n && text_[pos_] == ',') {
        ++pos_;
        afterComma_ = true;
    } else {
        if (pos_ < n && text_[pos_] == '\r') ++pos_;
        if (pos_ < n && text_[pos_] == '\n') ++pos_;
    }
    // Commas, quotes and line ends are single ASCII bytes, which never occur inside a UTF-8
    // sequence or as a Windows-1252 high byte, so the field is cut from the raw bytes before it is
    // converted.
    return TextFromFile(field);
}

double FieldReader::ReadNumber()
{
    std::string field = ReadText();
    double v = 0;
    // The files always use '.', whatever the user's locale.
    const size_t used = ScanNumber(field, '.', v);
    // The field is a Number only when the scan covers it to the end. "12abc" reads as 12 but
    // becomes Other, as does a quoted text that is no number. An Empty field stays Empty.
    if (used > 0 && field.find_first_not_of(" \t", used) == std::string::npos) lastKind_ = FieldKind::Number;
    else if (lastKind_ == FieldKind::Quoted || lastKind_ == FieldKind::Number) lastKind_ = FieldKind::Other;
    if (used == 0) return 0.0;
    return v;
}

float FieldReader::ReadSingle()
{
    double v = ReadNumber();
    float f = static_cast<float>(v);
    // A number beyond the single range, such as 1E39, gives no finite single and is reported as
    // Overflow.
    if (!std::isfinite(f)) throw RunError(kOverflow);
    return f;
}

int16_t FieldReader::ReadInteger()
{
    // Example: 2.5 gives 2 and 3.5 gives 4. Rounding comes before the range test, so 32767.4
    // passes, but 32767.5 rounds to 32768 and overflows.
    double v = std::nearbyint(ReadNumber());  // the default rounding mode: half to even
    // The negated test also rejects the infinity that an out-of-range number reads as.
    if (!(v >= -32768.0 && v <= 32767.0)) throw RunError(kOverflow);
    return static_cast<int16_t>(v);
}

}  // namespace dunmor
