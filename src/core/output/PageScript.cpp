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

PageOp PageOp::Columns(int right)
{
    PageOp op;
    op.kind = Kind::Columns;
    op.x2 = right;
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

// A text split at its tabs (empty pieces too), with the width of each piece and the least
// room wanted between two pieces: half a blank.
struct TabText {
    int origin = 0;
    std::vector<std::string> parts;
    std::vector<double> widths;
    double room = 0;
};

TabText SplitTabs(const PagePlaced& line, const PageMeasure& measure)
{
    TabText t;
    t.origin = line.x;
    t.room = measure.textWidth(line.font, " ") / 2;
    size_t start = 0;
    for (;;) {
        const size_t end = line.text.find('\t', start);
        t.parts.push_back(line.text.substr(start, end == std::string::npos ? end : end - start));
        t.widths.push_back(measure.textWidth(line.font, t.parts.back()));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return t;
}

// The non-empty pieces at their places with stops every `tab` pixels from the text's start,
// a tab going to the first stop after the current x; `ends` gets where each piece ends.
std::vector<PagePiece> Expand(const TabText& t, double tab, std::vector<double>* ends = nullptr)
{
    std::vector<PagePiece> pieces;
    double x = t.origin;
    for (size_t i = 0; i < t.parts.size(); ++i) {
        if (i > 0) x = t.origin + (std::floor((x - t.origin) / tab + 1e-9) + 1) * tab;
        if (!t.parts[i].empty()) {
            pieces.push_back({x, t.parts[i]});
            if (ends) ends->push_back(x + t.widths[i]);
        }
        x += t.widths[i];
    }
    return pieces;
}

bool HasTab(const PagePlaced& line) { return line.text.find('\t') != std::string::npos; }

// How well a stop distance suits a table's lines, better first in the order of the fields.
struct TabFit {
    bool aligned = false;  // each column at one x
    bool spaced = false;   // half a blank or more between neighbouring pieces
    double overrun = 0;    // how far the longest line goes past the right edge
    double off = 0;        // distance from the usual stop distance
    bool BetterThan(const TabFit& o) const
    {
        if (aligned != o.aligned) return aligned;
        if (spaced != o.spaced) return spaced;
        if (std::abs(overrun - o.overrun) > 1e-9) return overrun < o.overrun;
        return off < o.off;
    }
};

TabFit Judge(const std::vector<TabText>& texts, double tab, double usual, int right)
{
    TabFit fit{true, true, 0, std::abs(tab - usual)};
    std::vector<double> columns;  // x of the k-th piece of the lines that start at their origin
    for (size_t i = 0; i < texts.size(); ++i) {
        std::vector<double> ends;
        const std::vector<PagePiece> pieces = Expand(texts[i], tab, &ends);
        if (pieces.empty()) continue;
        fit.overrun = std::max(fit.overrun, ends.back() - right);
        for (size_t k = 1; k < pieces.size(); ++k)
            if (pieces[k].x - ends[k - 1] < texts[i].room) fit.spaced = false;
        // A line that starts with a tab stands at a stop of its own choosing, under no column.
        if (!texts[i].parts.front().empty()) {
            for (size_t k = 0; k < pieces.size(); ++k) {
                if (k == columns.size()) columns.push_back(pieces[k].x);
                else if (std::abs(columns[k] - pieces[k].x) > 1e-6) fit.aligned = false;
            }
        }
    }
    return fit;
}

// The stop distance of a table's lines: of the distances from 4 to 12 average characters,
// the one that suits them best.
double TableTab(const std::vector<const PagePlaced*>& lines, int right, const PageMeasure& measure)
{
    const double cw = std::max(0.25, measure.charWidth(lines.front()->font));
    const double usual = kPageTabChars * cw;
    std::vector<TabText> texts;
    for (const PagePlaced* line : lines) texts.push_back(SplitTabs(*line, measure));
    double best = usual;
    TabFit bestFit = Judge(texts, usual, usual, right);
    for (double tab = 4 * cw; tab <= 12 * cw; tab += 0.25) {
        const TabFit fit = Judge(texts, tab, usual, right);
        if (fit.BetterThan(bestFit)) best = tab, bestFit = fit;
    }
    return best;
}

}  // namespace

std::vector<PagePlaced> PlacePage(const std::vector<PageOp>& ops, const PageMeasure& measure)
{
    struct Table {
        int right = 0;
        std::vector<size_t> lines;  // the placed texts that hold a tab
    };
    std::vector<PagePlaced> placed;
    std::vector<Table> tables;
    std::vector<int> tableOf;  // for each placed item, its table or -1
    PageFont font;
    int x = 0, y = 0;
    for (const PageOp& op : ops) {
        switch (op.kind) {
        case PageOp::Kind::Font: font = op.font; break;
        case PageOp::Kind::SetX: x = op.x; break;
        case PageOp::Kind::Down: y += op.dy; break;
        case PageOp::Kind::Columns: tables.push_back({op.x2, {}}); break;
        case PageOp::Kind::Text:
            placed.push_back({false, x, y, 0, font, op.text, {}});
            tableOf.push_back(tables.empty() ? -1 : static_cast<int>(tables.size()) - 1);
            if (!tables.empty() && HasTab(placed.back())) tables.back().lines.push_back(placed.size() - 1);
            x = 0;
            y += measure.lineHeight(font);
            break;
        case PageOp::Kind::Rule:
            placed.push_back({true, op.x, y, op.x2, font, {}, {}});
            tableOf.push_back(-1);
            x = op.x2;
            break;
        }
    }

    std::vector<double> tabs;
    for (const Table& table : tables) {
        std::vector<const PagePlaced*> lines;
        for (size_t i : table.lines) lines.push_back(&placed[i]);
        tabs.push_back(lines.empty() ? 0 : TableTab(lines, table.right, measure));
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        PagePlaced& item = placed[i];
        if (item.isRule) continue;
        const double usual = std::max(0.25, kPageTabChars * measure.charWidth(item.font));
        const bool inTable = tableOf[i] >= 0 && HasTab(item);
        item.pieces = Expand(SplitTabs(item, measure), inTable ? tabs[static_cast<size_t>(tableOf[i])] : usual);
    }
    return placed;
}

}  // namespace dunmor
