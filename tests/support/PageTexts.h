#pragma once
// The texts of a drawn page, in order, one per text step.
#include <string>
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

}  // namespace dunmor::test
