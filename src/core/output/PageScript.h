#pragma once
// A printed page as a list of drawing steps on a picture: fonts, moves of the current
// position, text lines and rules. The report builders produce the steps; a window replays
// them on its picture (PlacePage gives every text and rule its position).
//
// The picture's rules: text is drawn at the current position (x, y) and leaves the position
// at the start of the next line (x = 0, y + the line height of the current font); a rule is
// a black line one pixel wide from (x1, y) to (x2, y) and leaves the position at (x2, y).
// Tabs in a text advance to tab stops counted from the text's own start, so that the columns
// of lines that start at one x line up. The lines after a Columns step form a table: they
// share one stop distance, chosen for them so that each column of the lines stands at one x
// (the k-th piece of every line under the k-th of the others) with room between the columns,
// and so that the lines end by the table's right edge, the end of its rules, or as little
// past it as the face allows.
#include <functional>
#include <string>
#include <vector>

namespace dunmor {

struct PageFont {
    int size = 0;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const PageFont&) const = default;
};

struct PageOp {
    enum class Kind { Font, SetX, Down, Text, Rule, Columns };
    Kind kind = Kind::Text;
    PageFont font;     // Font
    int x = 0;         // SetX: the new x; Rule: its start
    int x2 = 0;        // Rule: its end; Columns: the table's right edge
    int dy = 0;        // Down: pixels down
    std::string text;  // Text

    static PageOp SetFont(int size, bool bold, bool italic);
    static PageOp MoveX(int x);
    static PageOp MoveDown(int dy);
    static PageOp Line(std::string text);
    static PageOp RuleTo(int x1, int x2);
    // The text lines that follow, up to the next Columns step, form a table whose rules end
    // at x = right.
    static PageOp Columns(int right);
};

// A piece of a text between its tabs, with the x it is drawn at.
struct PagePiece {
    double x = 0;
    std::string text;
};

// A text or rule with the place it is drawn at.
struct PagePlaced {
    bool isRule = false;
    int x = 0, y = 0;  // start; a text's top-left corner
    int x2 = 0;        // a rule's end
    PageFont font;
    std::string text;
    std::vector<PagePiece> pieces;  // a text's non-empty pieces, tabs expanded
};

// How the picture measures its fonts, in pixels.
struct PageMeasure {
    std::function<int(const PageFont&)> lineHeight;
    std::function<double(const PageFont&, const std::string&)> textWidth;  // advance of a text
    std::function<double(const PageFont&)> charWidth;                      // average character
};

// The stop distance of lines outside a table, and the one a table keeps when several suit
// it equally: kPageTabChars average characters of the font.
inline constexpr int kPageTabChars = 8;

// Replays the steps from (0, 0) and expands the tabs of every text.
std::vector<PagePlaced> PlacePage(const std::vector<PageOp>& ops, const PageMeasure& measure);

}  // namespace dunmor
