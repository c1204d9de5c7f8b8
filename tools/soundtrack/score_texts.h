#pragma once

#include <string_view>
#include <vector>

namespace quenbrill::soundtrack {

// A score as written in tools/soundtrack/scores, keyed by its file name.
struct ScoreText {
    std::string_view name;
    std::string_view text;
};

const std::vector<ScoreText>& scoreTexts();

} // namespace quenbrill::soundtrack
