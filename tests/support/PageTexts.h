#pragma once
// The texts of a drawn page, in order, one per text step; a measure of the page's fonts.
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

}  // namespace dunmor::test
