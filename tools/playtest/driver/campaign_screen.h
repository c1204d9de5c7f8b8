#pragma once

// What a player sees of the screen at one moment: every text, picture and shape on show, with
// its box in content units, the alpha it is drawn with and its tint. The campaign's players know
// the game only through this and the state line.

#include "engine/core.h"
#include "engine/display.h"

#include <string>
#include <string_view>
#include <vector>

namespace playtest {

class Driver;

struct Seen {
    engine::NodeKind kind = engine::NodeKind::group;
    std::string text;    // a text's words
    std::string picture; // a picture's file or sheet
    std::string name;    // the node's label, when it has one
    engine::Bounds box;
    float alpha = 1;     // its own alpha times its ancestors'
    engine::Color color; // fill of a shape, tint of a picture, colour of a text

    engine::Point centre() const { return {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2}; }
    bool isPicture(std::string_view path) const { return picture == path || name == path; }
    bool grey() const { return color.r < 200 && color.g < 200 && color.b < 200; }
};

// One look at the screen, back to front.
class Screen {
public:
    explicit Screen(Driver& driver);

    const std::vector<Seen>& all() const { return seen_; }
    // The front-most text equal to `words`, or null.
    const Seen* text(std::string_view words) const;
    // The front-most text that begins with `start`, or null.
    const Seen* textStarting(std::string_view start) const;
    // Every text that begins with `start`, back to front.
    std::vector<const Seen*> textsStarting(std::string_view start) const;
    // The front-most picture of that file (or label), or null.
    const Seen* picture(std::string_view path) const;
    // Every picture of that file (or label), back to front.
    std::vector<const Seen*> pictures(std::string_view path) const;
    // The texts whose middle lies inside the box, back to front.
    std::vector<const Seen*> textsWithin(const engine::Bounds& box) const;
    // Whether a dark shape, not much larger than the box, lies over part of it (a cover that
    // dims what is under it, such as a cooling add button).
    bool covered(const engine::Bounds& box) const;

private:
    std::vector<Seen> seen_;
};

// The whole number that a text begins with after `start` ("Cost 150" with "Cost " gives 150);
// -1 when there is none.
long long numberAfter(std::string_view text, std::string_view start);

} // namespace playtest
