#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "PageTexts.h"
#include "output/PageScript.h"

using namespace dunmor;

namespace {

// Every character 6 px wide: the usual stop distance is 48 px.
std::vector<double> PieceXs(const std::vector<PageOp>& ops, size_t line)
{
    std::vector<double> xs;
    size_t n = 0;
    for (const PagePlaced& p : PlacePage(ops, test::EvenMeasure([](const PageFont&) { return 20; })))
        if (!p.isRule && n++ == line)
            for (const PagePiece& piece : p.pieces) xs.push_back(piece.x);
    return xs;
}

// Tab stops count from where the text starts, not from the page's left edge.
TEST(PageScript, TabStopsCountFromTheTextsStart)
{
    using Op = PageOp;
    EXPECT_EQ(PieceXs({Op::MoveX(100), Op::Line("ab\tcd\t\tef")}, 0), (std::vector<double>{100, 148, 244}));
    EXPECT_EQ(PieceXs({Op::Line("\tab")}, 0), (std::vector<double>{48}));
    // A piece as wide as a stop distance goes on to the stop after.
    EXPECT_EQ(PieceXs({Op::MoveX(7), Op::Line("abcdefgh\tX")}, 0), (std::vector<double>{7, 103}));
}

// A table's lines share the stop distance that stands their columns in line, with room
// between them, inside the table's right edge, as near the usual distance as that allows.
TEST(PageScript, TableChoosesTheStopsThatLineUpItsColumns)
{
    using Op = PageOp;
    const struct {
        const char* name;
        std::vector<PageOp> ops;
        size_t line;
        std::vector<double> xs;
    } cases[] = {
        // With 48 px the first label (54 px) would push its value a column further.
        {"columns", {Op::Columns(200), Op::Line("abcdefghi\tX"), Op::Line("ab\tY")}, 1, {0, 57}},
        {"room", {Op::Columns(200), Op::Line("abcdefghi\tX"), Op::Line("ab\tY")}, 0, {0, 57}},
        {"right edge", {Op::Columns(40), Op::Line("ab\tcd")}, 0, {0, 28}},
        {"from the line's x",
         {Op::MoveX(100), Op::Columns(300), Op::Line("abcdefghi\tX"), Op::MoveX(100), Op::Line("ab\tY")}, 1,
         {100, 157}},
        // Lines without a tab, and lines outside a table, keep the usual distance.
        {"tab-less line", {Op::Columns(200), Op::Line("abcdefghijklmnopqrstuvwxyz"), Op::Line("a\tb")}, 1, {0, 48}},
        {"outside", {Op::Line("abcdefghi\tX"), Op::Columns(200), Op::Line("ab\tY")}, 0, {0, 96}},
    };
    for (const auto& c : cases) EXPECT_EQ(PieceXs(c.ops, c.line), c.xs) << c.name;
}

// Where each step leaves the position: a text at the start of the next line, a rule at its
// end on the same line, a move down below the line reached.
TEST(PageScript, EachStepLeavesThePositionForTheNext)
{
    using Op = PageOp;
    const std::vector<PageOp> ops = {Op::MoveX(30), Op::Line("a"), Op::RuleTo(10, 90), Op::Line("b"),
                                     Op::RuleTo(0, 40), Op::RuleTo(50, 70), Op::MoveDown(5), Op::Line("c")};
    struct Want {
        bool isRule;
        int x, y, x2;
    };
    const Want want[] = {{false, 30, 0, 0}, {true, 10, 20, 90}, {false, 90, 20, 0},
                         {true, 0, 40, 40}, {true, 50, 40, 70}, {false, 70, 45, 0}};
    const std::vector<PagePlaced> placed = PlacePage(ops, test::EvenMeasure([](const PageFont&) { return 20; }));
    ASSERT_EQ(placed.size(), std::size(want));
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].isRule, want[i].isRule);
        EXPECT_EQ(placed[i].x, want[i].x);
        EXPECT_EQ(placed[i].y, want[i].y);
        if (want[i].isRule) {
            EXPECT_EQ(placed[i].x2, want[i].x2);
        }
    }
    EXPECT_EQ(placed[2].pieces.front().x, 90);  // the text's pieces start where it stands
}

}  // namespace
