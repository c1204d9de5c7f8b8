/*
 * Builds display nodes for callers: each factory fills in a node's fields and then passes it to
 * place(), directly or through another factory. With a null parent the node is returned outside
 * any tree, and the caller inserts it later. Pictures and sheets go through prepare() before their
 * node is made, so the asset service hears of them first. A bad path or frame leads to a warning
 * and a node, not a null result.
 */
#include "engine/stage.h"

namespace engine {

namespace {

// The concrete type is kept in the return value, while the group stores the same object as a Node.
// Without a parent, the returned pointer is what keeps the node alive.
template <typename T> std::shared_ptr<T> place(Group* parent, std::shared_ptr<T> node) {
    if (parent != nullptr) {
        parent->insert(node);
    }
    return node;
}

// Frames count from 1, so a sheet of 8 accepts 1 to 8 and frame 8 reads index 7; outside that a
// default Size comes back. The untrimmed size wins on each axis: width 30 with sourceWidth 40
// gives 40, with sourceWidth 0 it gives 30.
Size frameSize(const ImageSheet& sheet, int frame) {
    if (frame < 1 || frame > static_cast<int>(sheet.frames.size())) {
        return {};
    }
    const auto& f = sheet.frames[static_cast<std::size_t>(frame - 1)];
    return {f.sourceWidth > 0 ? f.sourceWidth : f.width,
            f.sourceHeight > 0 ? f.sourceHeight : f.height};
}

// A rectangle of either kind, before it is placed.
ShapePtr rectangle(NodeKind kind, float x, float y, float width, float height) {
    // x and y place the anchor, which is the centre by default: a 40 x 20 box at (100, 50) covers
    // 80 to 120 across and 40 to 60 down.
    auto r = std::make_shared<Shape>(kind);
    r->x = x;
    r->y = y;
    r->width = width;
    r->height = height;
    return r;
}

} // namespace

GroupPtr Display::newGroup(Group* parent) {
    return place(parent, std::make_shared<Group>());
}

ShapePtr Display::newRect(Group* parent, float x, float y, float width, float height) {
    return place(parent, rectangle(NodeKind::rect, x, y, width, height));
}

ShapePtr Display::newRoundedRect(Group* parent, float x, float y, float width, float height,
                                 float radius) {
    auto r = rectangle(NodeKind::roundedRect, x, y, width, height);
    r->cornerRadius = radius;
    return place(parent, r);
}

LinePtr Display::newLine(Group* parent, float x1, float y1, float x2, float y2) {
    auto l = std::make_shared<Line>();
    l->x = x1;
    l->y = y1;
    // Points are relative to the start, which is the node's own position. A line from (10, 20) to
    // (50, 25) sits at (10, 20) and holds (0, 0) and (40, 5), so it turns and scales about its
    // first point.
    l->points = {{0, 0}, {x2 - x1, y2 - y1}};
    return place(parent, l);
}

ImagePtr Display::newImage(Group* parent, const std::string& path) {
    const auto size = imageSize(path);
    if (!size) {
        stage_.warn("no picture at " + path);
    }
    // An unknown size becomes 0 x 0, so the caller still gets a usable pointer and can set a size
    // itself.
    return newImageRect(parent, path, size ? size->width : 0, size ? size->height : 0);
}

ImagePtr Display::newImageRect(Group* parent, const std::string& path, float width, float height) {
    prepare(path);
    auto i = std::make_shared<Image>();
    i->path = path;
    i->width = width;
    i->height = height;
    i->name = path;
    return place(parent, i);
}

ImagePtr Display::newImage(Group* parent, const SheetPtr& sheet, int frame) {
    // A null sheet or bad frame is not reported here, because newImageRect() checks both again and
    // warns once.
    const Size size = sheet ? frameSize(*sheet, frame) : Size{};
    return newImageRect(parent, sheet, frame, size.width, size.height);
}

ImagePtr Display::newImageRect(Group* parent, const SheetPtr& sheet, int frame, float width,
                               float height) {
    prepare(sheet);
    auto i = std::make_shared<Image>();
    i->sheet = sheet;
    i->frame = frame;
    i->width = width;
    i->height = height;
    // The node keeps the requested frame and size even when the check fails; the warning is the
    // only sign.
    if (!sheet || frame < 1 || frame > static_cast<int>(sheet->frames.size())) {
        stage_.warn("no frame " + std::to_string(frame) + " in sheet " +
                    (sheet ? sheet->path : ""));
    }
    return place(parent, i);
}

SpritePtr Display::newSprite(Group* parent, const SheetPtr& sheet,
                             std::vector<Sequence> sequences) {
    prepare(sheet);
    auto s = std::make_shared<Sprite>();
    s->stage_ = &stage_;
    s->sheet = sheet;
    s->sequences = std::move(sequences);
    // The sequences must be stored before this, as the first one's name is read from the sprite's
    // own list. An empty list leaves no sequence chosen.
    if (!s->sequences.empty()) {
        s->setSequence(s->sequences.front().name);
    }
    // Asked after setSequence(), so the opening frame of the first sequence sets the box, not
    // frame 1 of the sheet.
    const Size size = sheet ? frameSize(*sheet, s->sheetFrame()) : Size{};
    s->width = size.width;
    s->height = size.height;
    if (sheet) {
        s->name = sheet->path;
    }
    return place(parent, s);
}

TextPtr Display::newText(Group* parent, const TextOptions& options) {
    auto t = std::make_shared<Text>(stage_.textMeasurer());
    t->x = options.x;
    t->y = options.y;
    t->color = options.color;
    t->align = options.align;
    // Font and wrap width go in before the text, so the measuring done when the text is set
    // already uses them.
    t->setFont(options.font, options.fontSize);
    t->setWrapWidth(options.width);
    t->setText(options.text);
    return place(parent, t);
}

TextPtr Display::newEmbossedText(Group* parent, const TextOptions& options) {
    // The null parent delays insertion, so the text joins its group once, with `embossed` already
    // set.
    auto t = newText(nullptr, options);
    t->embossed = true;
    return place(parent, t);
}

ButtonPtr Display::newButton(Group* parent, ButtonOptions options) {
    return place(parent, std::make_shared<Button>(stage_, std::move(options)));
}

ScrollViewPtr Display::newScrollView(Group* parent, ScrollViewOptions options) {
    return place(parent, std::make_shared<ScrollView>(stage_, std::move(options)));
}

std::optional<Size> Display::imageSize(const std::string& path) {
    return stage_.services().assets.imageSize(path);
}

void Display::prepare(const std::string& path) {
    stage_.services().assets.prepare(path, nullptr);
}

// The sheet goes along with its path, where a plain picture passes null. Both factories that take
// a sheet accept a null one, so it is checked before its path is read.
void Display::prepare(const SheetPtr& sheet) {
    if (sheet) {
        stage_.services().assets.prepare(sheet->path, sheet);
    }
}

} // namespace engine
