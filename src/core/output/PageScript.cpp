#include "output/PageScript.h"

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

std::vector<PagePlaced> PlacePage(const std::vector<PageOp>& ops,
                                  const std::function<int(const PageFont&)>& lineHeight)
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
            placed.push_back({false, x, y, 0, font, op.text});
            x = 0;
            y += lineHeight(font);
            break;
        case PageOp::Kind::Rule:
            placed.push_back({true, op.x, y, op.x2, font, {}});
            x = op.x2;
            break;
        }
    }
    return placed;
}

}  // namespace dunmor
