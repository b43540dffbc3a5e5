#pragma once
// The texts of a drawn page, in order, one per text step; a measure of the page's fonts.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "output/PageScript.h"

namespace dunmor::test {

inline std::vector<std::string> PageTexts(const std::vector<PageOp>& ops)
{
    std::vector<std::string> texts;
    for (const PageOp& op : ops)
        if (op.kind == PageOp::Kind::Text) texts.push_back(op.text);
    return texts;
}

// Every character `charWidth` pixels wide, lines as high as the given measure says.
inline PageMeasure EvenMeasure(std::function<int(const PageFont&)> lineHeight, double charWidth = 6)
{
    return {std::move(lineHeight),
            [charWidth](const PageFont&, const std::string& text) { return charWidth * double(text.size()); },
            [charWidth](const PageFont&) { return charWidth; }};
}

// The advances of two common sans-serif faces in em, for pages measured as a picture would
// measure them: a wide face (as DejaVu Sans) and a narrow one (as Helvetica and Arial).
enum class SansFace { Wide, Narrow };

inline double SansAdvance(SansFace face, char c)
{
    const bool wide = face == SansFace::Wide;
    if (c >= '0' && c <= '9') return wide ? 0.636 : 0.556;
    switch (c) {
    case ' ': case '.': return wide ? 0.318 : 0.278;
    case '-': return wide ? 0.361 : 0.333;
    case ':': return wide ? 0.337 : 0.278;
    case '(': case ')': return wide ? 0.390 : 0.333;
    case '=': return wide ? 0.838 : 0.584;
    case 'I': return wide ? 0.295 : 0.278;
    case 'M': return wide ? 0.863 : 0.833;
    case 'W': return wide ? 0.989 : 0.944;
    case 'i': case 'l': case 'j': return wide ? 0.278 : 0.222;
    case 'f': case 't': return wide ? 0.392 : 0.278;
    case 'r': return wide ? 0.411 : 0.333;
    case 's': case 'c': return wide ? 0.521 : 0.500;
    case 'm': return wide ? 0.974 : 0.833;
    case 'w': return wide ? 0.818 : 0.722;
    default: break;
    }
    if (c >= 'A' && c <= 'Z') return wide ? 0.700 : 0.680;
    return wide ? 0.620 : 0.556;
}

// A face at the screen's 96 dots per inch (10 points are 13 pixels); bold a little wider.
inline PageMeasure SansMeasure(SansFace face)
{
    auto pixels = [](const PageFont& f) { return static_cast<int>(f.size * 96.0 / 72.0 + 0.5); };
    return {[pixels](const PageFont& f) { return pixels(f) * 6 / 5; },
            [face, pixels](const PageFont& f, const std::string& text) {
                double em = 0;
                for (char c : text) em += SansAdvance(face, c);
                return em * pixels(f) * (f.bold ? 1.08 : 1.0);
            },
            [pixels](const PageFont& f) { return static_cast<double>(static_cast<int>(0.54 * pixels(f) + 0.5)); }};
}

// What is out of line in a printed table, one text per fault (none when every column is in
// line): the first line is the heading; the k-th piece of every line that starts at its own
// x stands at the heading's k-th, a line that starts with a tab starts at one of the
// heading's columns, neighbouring pieces do not touch and every line ends by `right`.
inline std::vector<std::string> ColumnFaults(const std::vector<const PagePlaced*>& lines,
                                             const PageMeasure& measure, int right)
{
    std::vector<std::string> faults;
    if (lines.empty()) return {"no lines"};
    const std::vector<PagePiece>& heading = lines.front()->pieces;
    auto near = [](double a, double b) { return std::abs(a - b) < 0.01; };
    for (const PagePlaced* line : lines) {
        const std::vector<PagePiece>& pieces = line->pieces;
        const std::string name = "\"" + line->text + "\"";
        if (pieces.empty()) continue;
        if (line->text.front() != '\t') {
            for (size_t k = 0; k < pieces.size(); ++k)
                if (k >= heading.size() || !near(pieces[k].x, heading[k].x))
                    faults.push_back(name + ": piece " + std::to_string(k) + " at " + std::to_string(pieces[k].x));
        } else {
            bool under = false;
            for (const PagePiece& h : heading) under = under || near(h.x, pieces.front().x);
            if (!under) faults.push_back(name + ": under no column");
        }
        for (size_t k = 1; k < pieces.size(); ++k)
            if (pieces[k - 1].x + measure.textWidth(line->font, pieces[k - 1].text) >= pieces[k].x)
                faults.push_back(name + ": piece " + std::to_string(k) + " touches the one before");
        const double end = pieces.back().x + measure.textWidth(line->font, pieces.back().text);
        if (end > right) faults.push_back(name + ": ends at " + std::to_string(end));
    }
    return faults;
}

}  // namespace dunmor::test
