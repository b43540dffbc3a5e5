#include "output/PageScript.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace dunmor {

PageOp PageOp::SetFont(int size, bool bold, bool italic)
{
    PageOp op;
    op.kind = Kind::Font;
    op.font = {size, bold, italic};
    return op;
}

PageOp PageOp::MoveX(int x)
{
    PageOp op;
    op.kind = Kind::SetX;
    op.x = x;
    return op;
}

PageOp PageOp::MoveDown(int dy)
{
    PageOp op;
    op.kind = Kind::Down;
    op.dy = dy;
    return op;
}

PageOp PageOp::Line(std::string text)
{
    PageOp op;
    op.kind = Kind::Text;
    op.text = std::move(text);
    return op;
}

PageOp PageOp::RuleTo(int x1, int x2)
{
    PageOp op;
    op.kind = Kind::Rule;
    op.x = x1;
    op.x2 = x2;
    return op;
}

namespace {

std::vector<PagePiece> ExpandTabs(const PagePlaced& line, const PageMeasure& measure)
{
    const double tab = std::max(1.0, kPageTabChars * measure.charWidth(line.font));
    std::vector<PagePiece> pieces;
    double x = line.x;
    size_t start = 0;
    for (bool first = true;; first = false) {
        const size_t end = line.text.find('\t', start);
        const std::string piece = line.text.substr(start, end == std::string::npos ? end : end - start);
        if (!first) x = (std::floor(x / tab) + 1) * tab;  // the next stop from the left edge
        if (!piece.empty()) pieces.push_back({x, piece});
        x += measure.textWidth(line.font, piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::vector<PagePlaced> PlacePage(const std::vector<PageOp>& ops, const PageMeasure& measure)
{
    std::vector<PagePlaced> placed;
    PageFont font;
    int x = 0, y = 0;
    for (const PageOp& op : ops) {
        switch (op.kind) {
        case PageOp::Kind::Font: font = op.font; break;
        case PageOp::Kind::SetX: x = op.x; break;
        case PageOp::Kind::Down: y += op.dy; break;
        case PageOp::Kind::Text:
            placed.push_back({false, x, y, 0, font, op.text, {}});
            placed.back().pieces = ExpandTabs(placed.back(), measure);
            x = 0;
            y += measure.lineHeight(font);
            break;
        case PageOp::Kind::Rule:
            placed.push_back({true, op.x, y, op.x2, font, {}, {}});
            x = op.x2;
            break;
        }
    }
    return placed;
}

}  // namespace dunmor
