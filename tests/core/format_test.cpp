/*
 * Checks the number and text helpers against fixed tables: Format with display patterns and the
 * user's decimal separator, FileNumber and PrintForm for file output, and FieldReader for reading
 * fields back. Then it checks the open-error text of ReadWholeFile and the wording built by
 * ErrorText and ErrorTextInline. FileNumber output is fed straight into a FieldReader, so writing
 * and reading must agree on each value.
 */
#include <gtest/gtest.h>

#include <string>

#include "DecimalSeparator.h"
#include "common/ErrorReport.h"
#include "common/FieldReader.h"
#include "common/Format.h"
#include "common/NumVal.h"
#include "common/RunError.h"

using namespace dunmor;

namespace {

TEST(Format, DisplayFormats)
{
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {2.5, "0", "3"},           {-2.5, "0", "-3"},         {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.68"},  {-0.004, "0.00", "0.00"},  {1.23456, "0.0000", "1.2346"},
        {5.5, "00.000", "05.500"}, {100, "00.000", "100.000"}, {12.345f, "00.000", "12.345"},
        {0, "00.000", "00.000"},   {-0.5, "0.00", "-0.50"},   {99.95, "0.0", "100.0"},
        {0.05, "0.0", "0.1"},      {3, "#", "3"},             {0, "#", ""},
        {0.4, "#", ""},            {-10, "0.00", "-10.00"},   {1234567.0, "0", "1234567"},
        {1e-9, "0.000", "0.000"},  {0.9996, "0.000", "1.000"},
    };
    // Halves round away from zero (2.5 gives 3, -2.5 gives -3), a negative that rounds to zero
    // loses its sign (-0.004 gives "0.00"), and "#" prints nothing for 0 or 0.4.
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
    // A single is rounded on its own shortest form, not on its wider binary value.
    EXPECT_EQ(Format(2.675f, "0.00"), "2.68");
    // 1.005f prints as "1.005" in its shortest form, so it rounds up to 1.01.
    EXPECT_EQ(Format(1.005f, "0.00"), "1.01");
}

TEST(Format, UsesTheUsersDecimalSeparator)
{
    {
        test::UseDecimalSeparator comma(',');
        EXPECT_EQ(Format(1.5, "0.00"), "1,50");
    }
    EXPECT_EQ(Format(1.5, "0.00"), "1.50");
}

TEST(FileNumber, WritesAndReadsBackTheSameSingle)
{
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {-10, "-10"},       {15, "15"},          {.5f, ".5"},          {-.25f, "-.25"},
        {.05f, ".05"},      {1E-10f, "1E-10"},   {100, "100"},         {12.345f, "12.345"},
        {1234567, "1234567"}, {12345678, "1.2345678E+07"}, {0, "0"},    {.0001f, ".0001"},
        {.00001f, "1E-05"}, {9999999, "9999999"}, {1E+07f, "1E+07"},   {-3.4E+38f, "-3.4E+38"},
        {0.1f, ".1"},       {1.0f / 3, ".33333334"}, {16777215, "1.6777215E+07"},
    };
    for (const Case& c : cases) {
        // The leading zero is dropped (".5"), and past seven digits the text switches to exponent
        // form, as with 12345678 giving "1.2345678E+07".
        std::string written = FileNumber(c.value);
        EXPECT_EQ(written, c.text);
        // The reader is given a line ending, and the value it reads must equal the original single
        // exactly.
        FieldReader reader(written + "\r\n");
        EXPECT_EQ(reader.ReadSingle(), c.value) << written;
    }
}

TEST(FileNumber, PrintFormOfTheTareFile)
{
    // A non-negative number gets a leading blank, and each number gets a trailing blank: "-10 "
    // plus " 1.5 ".
    EXPECT_EQ(PrintForm(-10) + PrintForm(1.5f), "-10  1.5 ");
    EXPECT_EQ(PrintForm(0) + PrintForm(-.25f), " 0 -.25 ");
}

TEST(FieldReader, ReadsFieldsAcrossCommasQuotesAndLines)
{
    FieldReader r("\"Beach, north\",\"S1\"\r\n-10,1.5\r\n  2 , 3.5E-1 \r\nabc,\"7\"\r\n3,\r\n4\r\n\r\n");
    EXPECT_EQ(r.ReadText(), "Beach, north");
    EXPECT_EQ(r.ReadText(), "S1");
    // Peek does not consume, since the next read still returns -10.
    EXPECT_EQ(r.Peek(3), "-10");
    EXPECT_EQ(r.ReadSingle(), -10.0f);
    EXPECT_EQ(r.ReadSingle(), 1.5f);
    EXPECT_EQ(r.ReadInteger(), 2);
    EXPECT_EQ(r.ReadSingle(), .35f);
    EXPECT_EQ(r.ReadSingle(), 0.0f);  // no number
    EXPECT_EQ(r.ReadSingle(), 7.0f);
    EXPECT_EQ(r.ReadSingle(), 3.0f);
    EXPECT_EQ(r.ReadText(), "");      // empty last field of its line
    // The line "4" is still unread.
    EXPECT_FALSE(r.AtEnd());
    EXPECT_EQ(r.ReadInteger(), 4);
    // The trailing blank line does not hold off the end.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_THROW(r.ReadText(), EndOfFileError);
}

TEST(FieldReader, RangeErrors)
{
    FieldReader r("1e39,40000,2.5,3.5,-32768\r\n");
    // 1e39 lies beyond single range, and 40000 is outside the integer range, whose low end -32768
    // is still accepted.
    EXPECT_THROW(r.ReadSingle(), RunError);
    EXPECT_THROW(r.ReadInteger(), RunError);
    EXPECT_EQ(r.ReadInteger(), 2);  // half to even
    EXPECT_EQ(r.ReadInteger(), 4);
    EXPECT_EQ(r.ReadInteger(), -32768);
}

TEST(ReadWholeFile, OpenErrors)
{
    try {
        ReadWholeFile("/nonexistent-folder-xyz/a.sdf");
        FAIL();
    } catch (const RunError& e) {
        // A missing folder reports "Path not found", while a missing file in an existing folder
        // reports "File not found".
        EXPECT_EQ(e.Description(), "Path not found");
    }
    try {
        ReadWholeFile("/tmp/no-such-file-dunmor.sdf");
        FAIL();
    } catch (const RunError& e) {
        EXPECT_EQ(e.Description(), "File not found");
    }
}

TEST(ErrorReport, NameBreaksAndDescription)
{
    // The count sets how many line breaks follow "error:", with one by default.
    EXPECT_EQ(ErrorText("Clear", "Overflow", 2), "Clear error:\r\n\r\nOverflow");
    EXPECT_EQ(ErrorText("opFull", "Overflow"), "opFull error:\r\nOverflow");
    EXPECT_EQ(ErrorTextInline("CompData", "File not found"), "CompData error: File not found");
}

}  // namespace
