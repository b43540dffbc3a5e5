/*
 * Splits a file's text into fields with a single read position: ReadText finds each field, and
 * ReadNumber, ReadSingle and ReadInteger convert what it returns. afterComma_ records that the
 * last field ended at a comma, so that a line end right after it gives one empty field instead of
 * being skipped. Peek, ReadChars and SkipRestOfLine work on raw characters and clear that record.
 * A file that cannot be opened is sorted into a path, permission or not-found error by looking at
 * the file system.
 */
#include "common/FieldReader.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/NumVal.h"
#include "common/RunError.h"

namespace dunmor {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

[[noreturn]] void ThrowOpenError(const std::string& path, bool writing)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p(path);
    fs::path parent = p.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) throw RunError(kPathNotFound);
    if (fs::is_directory(p, ec)) throw RunError(kPermissionDenied);
    // A file that exists but would not open, and any failed write, is a permission error; only a
    // missing file being read is "File not found".
    if (writing || fs::exists(p, ec)) throw RunError(kPermissionDenied);
    throw RunError(kFileNotFound);
}
}  // namespace

std::string ReadWholeFile(const std::string& path)
{
    std::error_code ec;
    // An empty path has no parent and does not exist, so it ends as "File not found"; a directory
    // ends as a permission error.
    if (path.empty() || std::filesystem::is_directory(path, ec)) ThrowOpenError(path, false);
    std::ifstream in(path, std::ios::binary);
    if (!in) ThrowOpenError(path, false);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

FieldReader::FieldReader(std::string content) : text_(std::move(content)) {}

FieldReader FieldReader::FromFile(const std::string& path) { return FieldReader(ReadWholeFile(path)); }

bool FieldReader::AtEnd() const
{
    for (size_t i = pos_; i < text_.size(); ++i)
        if (!IsBlank(text_[i]) && !IsLineEnd(text_[i])) return false;
    return true;
}

std::string_view FieldReader::Peek(size_t n) const
{
    return std::string_view(text_).substr(pos_, n);
}

std::string FieldReader::ReadChars(size_t n)
{
    // Asking for more characters than remain throws and leaves the position where it was.
    if (pos_ + n > text_.size()) throw EndOfFileError();
    std::string chars = text_.substr(pos_, n);
    pos_ += n;
    afterComma_ = false;
    return chars;
}

void FieldReader::SkipRestOfLine()
{
    const size_t n = text_.size();
    while (pos_ < n && !IsLineEnd(text_[pos_])) ++pos_;
    if (pos_ < n && text_[pos_] == '\r') ++pos_;
    if (pos_ < n && text_[pos_] == '\n') ++pos_;
    afterComma_ = false;
}

std::string FieldReader::ReadText()
{
    const size_t n = text_.size();
    while (pos_ < n && IsBlank(text_[pos_])) ++pos_;
    // For "a,\r\nb" the call after "a" lands here, returns "" and consumes the \r\n; the next call
    // then reads "b".
    if (afterComma_ && (pos_ >= n || IsLineEnd(text_[pos_]))) {
        // A comma just before a line end: an empty last field on that line.
        afterComma_ = false;
        if (pos_ < n && text_[pos_] == '\r') ++pos_;
        if (pos_ < n && text_[pos_] == '\n') ++pos_;
        return "";
    }
    while (pos_ < n && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
    if (pos_ >= n) throw EndOfFileError();

    std::string field;
    if (text_[pos_] == '"') {
        size_t close = text_.find('"', pos_ + 1);
        // An unclosed quote takes the whole rest of the text as the field.
        if (close == std::string::npos) close = n;
        field = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = std::min(close + 1, n);
        while (pos_ < n && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    } else {
        size_t start = pos_;
        while (pos_ < n && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
        field = text_.substr(start, pos_ - start);
        while (!field.empty() && IsBlank(field.back())) field.pop_back();
    }
    afterComma_ = false;
    if (pos_ < n && text_[pos_] == ',') {
        ++pos_;
        afterComma_ = true;
    } else {
        if (pos_ < n && text_[pos_] == '\r') ++pos_;
        if (pos_ < n && text_[pos_] == '\n') ++pos_;
    }
    return field;
}

double FieldReader::ReadNumber()
{
    std::string field = ReadText();
    double v = 0;
    // A field with no leading number, such as "abc" or "", reads as 0.
    if (ScanNumber(field, '.', v) == 0) return 0.0;
    return v;
}

float FieldReader::ReadSingle()
{
    double v = ReadNumber();
    float f = static_cast<float>(v);
    if (!std::isfinite(f)) throw RunError(kOverflow);
    return f;
}

int16_t FieldReader::ReadInteger()
{
    // 2.5 rounds to 2 and 3.5 to 4; 32767.6 rounds to 32768 and is an overflow, and a NaN fails
    // both comparisons and is one too.
    double v = std::nearbyint(ReadNumber());  // the default rounding mode: half to even
    if (!(v >= -32768.0 && v <= 32767.0)) throw RunError(kOverflow);
    return static_cast<int16_t>(v);
}

}  // namespace dunmor
