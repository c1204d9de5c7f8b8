/*
 * Breaks a text block into lines and sizes the block to match. Each setter here stores its value
 * and then calls layout(), which rebuilds the lines, width and height from scratch. Layout splits
 * at newlines first, then fills lines word by word if a wrap width is set. The helpers step
 * through UTF-8 by whole characters, so a cut never lands inside a well-formed one.
 */
#include "engine/display.h"
#include "engine/services.h"

#include <algorithm>

namespace engine {

namespace {

// The length in bytes of the UTF-8 character that starts with `lead`; stray continuation bytes
// count as one so that broken text still moves forward.
std::size_t characterLength(unsigned char lead) {
    // Tested from the highest lead down, since each test is only a lower bound: 0xE2 fails the
    // first, passes the second and gives 3.
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

// Clamped to the end of the string, so a sequence cut short there cannot carry the index past it.
std::size_t nextCharacter(const std::string& s, std::size_t at) {
    return std::min(s.size(), at + characterLength(static_cast<unsigned char>(s[at])));
}

// Empty pieces are kept: "a,,b" split at commas gives three parts, and an empty input gives one
// empty string.
std::vector<std::string> splitOn(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = s.find(separator, from);
        if (at == std::string::npos) {
            parts.push_back(s.substr(from));
            return parts;
        }
        parts.push_back(s.substr(from, at - from));
        from = at + 1;
    }
}

} // namespace

void Text::setText(std::string text) {
    text_ = std::move(text);
    layout();
}

void Text::setFont(std::string font, float size) {
    font_ = std::move(font);
    fontSize_ = size;
    layout();
}

void Text::setWrapWidth(float wrap) {
    wrapWidth_ = std::max(0.0f, wrap);
    layout();
}

void Text::layout() {
    lineHeight_ = measurer_->lineHeight(font_, fontSize_);
    lines_.clear();
    if (!text_.empty()) {
        auto measure = [&](const std::string& s) {
            return measurer_->advance(font_, fontSize_, s);
        };
        for (const std::string& paragraph : splitOn(text_, '\n')) {
            if (wrapWidth_ <= 0) {
                lines_.push_back(paragraph);
                continue;
            }
            // Greedy filling at word boundaries; a word wider than the block is cut between
            // characters.
            std::string line;
            for (const std::string& word : splitOn(paragraph, ' ')) {
                // Skipping the empty words collapses runs of spaces; unwrapped text keeps them.
                if (word.empty()) {
                    continue;
                }
                const std::string joined = line.empty() ? word : line + " " + word;
                if (measure(joined) <= wrapWidth_) {
                    line = joined;
                    continue;
                }
                if (!line.empty()) {
                    lines_.push_back(line);
                    line.clear();
                }
                // With a width of 50 and 10 per character, "abcdefg" is cut to "abcde" and "fg"
                // stays in `line`, so a following "hi" still fits beside it.
                std::size_t from = 0;
                while (from < word.size()) {
                    // The first character is taken unmeasured, so a block narrower than one
                    // character still moves forward.
                    std::size_t end = nextCharacter(word, from);
                    while (end < word.size()) {
                        const std::size_t further = nextCharacter(word, end);
                        if (measure(word.substr(from, further - from)) > wrapWidth_) {
                            break;
                        }
                        end = further;
                    }
                    const std::string chunk = word.substr(from, end - from);
                    from = end;
                    if (from < word.size()) {
                        lines_.push_back(chunk);
                    } else {
                        line = chunk;
                    }
                }
            }
            // A blank paragraph pushes an empty line here, which keeps its height.
            lines_.push_back(line);
        }
    }
    if (wrapWidth_ > 0) {
        width = wrapWidth_;
    } else {
        float widest = 0;
        for (const std::string& l : lines_) {
            widest = std::max(widest, measurer_->advance(font_, fontSize_, l));
        }
        width = widest;
    }
    height = static_cast<float>(lines_.size()) * lineHeight_;
}

} // namespace engine
