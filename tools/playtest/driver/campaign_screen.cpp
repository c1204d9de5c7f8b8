/*
 * Takes one snapshot of the stage's node tree and answers questions about it by text, picture path
 * or box. The constructor makes the only walk of the tree and copies each drawn leaf into a flat
 * list, earlier siblings first, so the order of the list is the order of drawing. The queries read
 * nothing but that list: those that give one entry search it backwards to meet the front-most
 * first, those that give several go forwards. Their pointers lead into the list itself, so they
 * last no longer than the Screen and do not follow later frames.
 */
#include "driver/campaign_screen.h"

#include "driver/driver.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace playtest {

namespace {

bool startsWith(std::string_view text, std::string_view start) {
    // substr stops at the end of a short text, so a text shorter than `start` just compares
    // unequal. An empty `start` matches every text.
    return text.substr(0, start.size()) == start;
}

} // namespace

Screen::Screen(Driver& driver) {
    const auto& metrics = driver.stage().screen();
    std::function<void(engine::Node&, float)> walk = [&](engine::Node& node, float alpha) {
        if (node.removed() || !node.isVisible || node.alpha <= 0) {
            return;
        }
        // `alpha` is this call's own copy, so one branch does not affect its siblings. An image at
        // 0.5 in a group at 0.5 is recorded with 0.25.
        alpha *= node.alpha;
        if (node.kind() == engine::NodeKind::group) {
            for (const auto& child : static_cast<engine::Group&>(node).children()) {
                walk(*child, alpha);
            }
            return;
        }
        engine::Bounds box = node.contentBounds();
        // A level or upright line can have a box without height or width and still be drawn, so
        // lines go on to the overlap test.
        if (box.empty() && node.kind() != engine::NodeKind::line) {
            return;
        }
        if (!overlaps(box, visibleArea(node, metrics))) {
            return;
        }
        Seen s;
        s.kind = node.kind();
        s.name = node.name;
        s.box = box;
        s.alpha = alpha;
        s.color = node.color;
        if (node.kind() == engine::NodeKind::text) {
            s.text = static_cast<const engine::Text&>(node).text();
            if (s.text.empty()) {
                return;
            }
        } else if (node.kind() == engine::NodeKind::image) {
            const auto& image = static_cast<const engine::Image&>(node);
            // An image without a path of its own is known by its sheet, so different frames of one
            // sheet carry the same name here.
            s.picture = !image.path.empty() ? image.path : image.sheet ? image.sheet->path : "";
        } else if (node.kind() == engine::NodeKind::sprite) {
            const auto& sprite = static_cast<const engine::Sprite&>(node);
            s.picture = sprite.sheet ? sprite.sheet->path : "";
        }
        seen_.push_back(std::move(s));
    };
    walk(*driver.stage().root(), 1);
}

const Seen* Screen::text(std::string_view words) const {
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it) {
        if (it->kind == engine::NodeKind::text && it->text == words) {
            return &*it;
        }
    }
    return nullptr;
}

const Seen* Screen::textStarting(std::string_view start) const {
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it) {
        if (it->kind == engine::NodeKind::text && startsWith(it->text, start)) {
            return &*it;
        }
    }
    return nullptr;
}

std::vector<const Seen*> Screen::textsStarting(std::string_view start) const {
    std::vector<const Seen*> out;
    for (const Seen& s : seen_) {
        if (s.kind == engine::NodeKind::text && startsWith(s.text, start)) {
            out.push_back(&s);
        }
    }
    return out;
}

const Seen* Screen::picture(std::string_view path) const {
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it) {
        if ((it->kind == engine::NodeKind::image || it->kind == engine::NodeKind::sprite) &&
            it->isPicture(path)) {
            return &*it;
        }
    }
    return nullptr;
}

std::vector<const Seen*> Screen::pictures(std::string_view path) const {
    std::vector<const Seen*> out;
    for (const Seen& s : seen_) {
        if ((s.kind == engine::NodeKind::image || s.kind == engine::NodeKind::sprite) &&
            s.isPicture(path)) {
            out.push_back(&s);
        }
    }
    return out;
}

std::vector<const Seen*> Screen::textsWithin(const engine::Bounds& box) const {
    std::vector<const Seen*> out;
    for (const Seen& s : seen_) {
        if (s.kind == engine::NodeKind::text && box.contains(s.centre())) {
            out.push_back(&s);
        }
    }
    return out;
}

bool Screen::covered(const engine::Bounds& box) const {
    // A cover that shrinks away still dims the part it holds; a sliver left of it does not.
    const engine::Point c{(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
    const float w = box.xMax - box.xMin, h = box.yMax - box.yMin;
    return std::any_of(seen_.begin(), seen_.end(), [&](const Seen& s) {
        const bool shape =
            s.kind == engine::NodeKind::rect || s.kind == engine::NodeKind::roundedRect;
        const bool dark = s.color.r < 60 && s.color.g < 60 && s.color.b < 60 &&
                          s.alpha * static_cast<float>(s.color.a) / 255.0f > 0.4f;
        // For a button 40 by 40, a shape up to 80 by 80 can be its cover; a full-screen shade is
        // too large to count.
        const bool small = s.box.xMax - s.box.xMin <= 2 * w && s.box.yMax - s.box.yMin <= 2 * h;
        // The shape must span the button's middle from side to side, but upright any overlap will
        // do: a cover 40 wide and 10 high at the button's lower edge still counts.
        const bool over = s.box.xMin < c.x && c.x < s.box.xMax && s.box.yMin < box.yMax &&
                          box.yMin < s.box.yMax && s.box.yMax - s.box.yMin >= 2;
        return shape && dark && small && over;
    });
}

long long numberAfter(std::string_view text, std::string_view start) {
    if (!startsWith(text, start)) {
        return -1;
    }
    text.remove_prefix(start.size());
    long long value = -1;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            break;
        }
        // -1 means that no digit has been met, which keeps "0" apart from no number. "40 units"
        // goes from -1 to 4 to 40 and stops at the space.
        value = (value < 0 ? 0 : value * 10) + (c - '0');
    }
    return value;
}

} // namespace playtest
