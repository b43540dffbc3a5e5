#pragma once
// A printed page as a list of drawing steps on a picture: fonts, moves of the current
// position, text lines and rules. The report builders produce the steps; a window replays
// them on its picture (PlacePage gives every text and rule its position).
//
// The picture's rules: text is drawn at the current position (x, y) and leaves the position
// at the start of the next line (x = 0, y + the line height of the current font); a rule is
// a black line one pixel wide from (x1, y) to (x2, y) and leaves the position at (x2, y).
// Tabs in a text advance to the picture's tab stops.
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
    enum class Kind { Font, SetX, Down, Text, Rule };
    Kind kind = Kind::Text;
    PageFont font;     // Font
    int x = 0;         // SetX: the new x; Rule: its start
    int x2 = 0;        // Rule: its end
    int dy = 0;        // Down: pixels down
    std::string text;  // Text

    static PageOp SetFont(int size, bool bold, bool italic);
    static PageOp MoveX(int x);
    static PageOp MoveDown(int dy);
    static PageOp Line(std::string text);
    static PageOp RuleTo(int x1, int x2);
};

// A text or rule with the place it is drawn at.
struct PagePlaced {
    bool isRule = false;
    int x = 0, y = 0;  // start; a text's top-left corner
    int x2 = 0;        // a rule's end
    PageFont font;
    std::string text;
};

// Replays the steps from (0, 0), with the line height in pixels of each font given by the
// caller (the picture's measure).
std::vector<PagePlaced> PlacePage(const std::vector<PageOp>& ops,
                                  const std::function<int(const PageFont&)>& lineHeight);

}  // namespace dunmor
