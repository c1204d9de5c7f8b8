#pragma once

#include "engine/core.h"
#include "engine/input.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Group;
class Stage;
class TextMeasurer;

// How the tree is drawn (the platform's read-only walk, after each frame):
// - Children are drawn in order, back (index 0) to front. A node that is hidden, or whose alpha
//   (multiplied down the tree) is 0, is skipped with everything inside it.
// - A node's transform maps its own frame into its parent's: scale, then rotation (degrees,
//   clockwise) about the anchor point, then the move to (x, y). Leaves span localBounds(): from
//   (-anchorX * width, -anchorY * height), width x height. Groups have no box of their own.
// - `mask` clips the node's children (and the node) to its rectangle in the node's frame.
// - Shape: filled with `color`, or from `color` at the top to `gradientBottom` at the bottom;
//   then a stroke `strokeWidth` wide inside the edge in `strokeColor`; `cornerRadius` rounds
//   the corners of a roundedRect. Colour alpha and node alpha multiply.
// - Image and Sprite: the sheet frame (or the whole file) stretched over the box; a trimmed
//   frame is drawn at (sourceX, sourceY) within its untrimmed sourceWidth x sourceHeight, scaled
//   to the box. `color` tints (multiplies); white is no tint. No file: nothing is drawn.
// - Text: lines() from the top of the box, one every lineHeight(), each aligned by `align`
//   within the box's width, in `color`. Embossed: first the text in `highlight` one unit lower
//   and in `shadow` one unit higher, then the text itself.
// - blendMode: normal (alpha over), add (added onto what lies beneath), multiply.
// - The stage's root holds three layers, back to front: scenes, the game's overlay, the alert.
//   The alert is made of ordinary shapes and texts in its layer.
enum class BlendMode { normal, add, multiply };

enum class NodeKind { group, rect, roundedRect, line, image, sprite, text };

// A clip, in the node's own frame, centred on (x, y). Children of the node are drawn and touched
// only inside its rectangle. With a picture, the picture is stretched over the rectangle and its
// brightness decides how much shows (white shows, black hides); a renderer that cannot blend by a
// picture clips to the rectangle alone. Touches always follow the rectangle.
struct ClipMask {
    float x = 0, y = 0;
    float width = 0, height = 0;
    std::string image; // a picture path such as "images/mascaraMinimapa.jpg", or empty
};

// The base of everything on screen. The display tree is plain data: the stage advances it and the
// platform draws it with a read-only walk. A node is also a Scope: timers, tweens and listeners
// registered with it are cancelled when it is removed.
class Node : public Scope, public std::enable_shared_from_this<Node> {
public:
    explicit Node(NodeKind kind) : kind_(kind) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const { return kind_; }

    // Where the anchor point lies in the parent's frame, and the transform about it.
    float x = 0, y = 0;
    float xScale = 1, yScale = 1;
    float rotation = 0; // degrees, clockwise
    float alpha = 1;
    bool isVisible = true;
    // The anchor as a fraction of the node's own size: (0, 0) top left, (0.5, 0.5) centre (the
    // default), (0, 1) bottom left. Groups have their origin as anchor and ignore these.
    float anchorX = 0.5f, anchorY = 0.5f;
    BlendMode blendMode = BlendMode::normal;
    // Fill of shapes, colour of texts, tint of pictures (white is no tint).
    Color color{};

    // Own size in content units before scaling; 0 for groups.
    float width = 0, height = 0;

    std::optional<ClipMask> mask;

    // Touch and tap handlers. One that returns true consumes the event. A node without handlers
    // takes no touches; nor does a hidden one, one at alpha 0, or one outside a clip.
    std::function<bool(const TouchEvent&)> onTouch;
    std::function<bool(const TapEvent&)> onTap;

    // A free label for tools and tests (the playtest driver finds pictures by it).
    std::string name;

    Group* parent() const { return parent_; }
    // True once the node or one of its ancestors was removed.
    bool removed() const { return removed_; }

    // Takes the node out of its parent and cancels everything owned by it and its descendants.
    // Safe from inside the node's own callbacks; removing twice does nothing.
    void removeSelf();
    void toFront();
    void toBack();

    void setAnchor(float ax, float ay) {
        anchorX = ax;
        anchorY = ay;
    }
    void setScale(float s) { xScale = yScale = s; }

    // The node's box in its own frame, before its transform (for leaves from size and anchor).
    virtual Bounds localBounds() const;
    // The node's box in content units; for a group the union of its visible descendants.
    Bounds contentBounds() const;
    Point localToContent(Point p) const;
    Point contentToLocal(Point p) const;
    // One step of the transform: from the node's own frame to its parent's, and back.
    Point localToParent(Point p) const;
    Point parentToLocal(Point p) const;

protected:
    friend class Group;
    virtual void markRemoved();

private:
    NodeKind kind_;
    Group* parent_ = nullptr;
    bool removed_ = false;
};

using NodePtr = std::shared_ptr<Node>;

class Group : public Node {
public:
    Group() : Node(NodeKind::group) {}
    ~Group() override;

    // Appends the child in front of the others, taking it out of any former parent first.
    void insert(const NodePtr& child);
    // Inserts at a 0-based position (clamped), 0 being the back.
    void insert(int index, const NodePtr& child);
    int numChildren() const { return static_cast<int>(children_.size()); }
    const NodePtr& child(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<NodePtr>& children() const { return children_; }
    int indexOf(const Node* child) const; // -1 when absent

    Bounds localBounds() const override;

protected:
    void markRemoved() override;

private:
    friend class Node;
    void detach(Node* child);
    std::vector<NodePtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

// Rectangle or rounded rectangle, filled with a colour or a vertical gradient, with an optional
// stroke drawn inside its edge.
class Shape : public Node {
public:
    using Node::Node;
    std::optional<Color> gradientBottom; // when set, the fill runs from `color` at the top to this
    Color strokeColor{0, 0, 0, 0};
    float strokeWidth = 0;
    float cornerRadius = 0; // rounded rectangles only
};

// A polyline of one colour.
class Line : public Node {
public:
    Line() : Node(NodeKind::line) {}
    std::vector<Point> points; // in the line's own frame; the line's anchor is its first point
    float strokeWidth = 1;
    void append(float px, float py) { points.push_back({px, py}); }
    Bounds localBounds() const override;
};

// One image file cut into frames. Frame rectangles are in content units of the 1x file; the
// platform scales them to the file it really loads (its "@2x" variant from content scale 1.5).
struct ImageSheet {
    struct Frame {
        float x = 0, y = 0, width = 0, height = 0; // the stored rectangle
        float sourceX = 0, sourceY = 0;            // its offset inside the full frame
        float sourceWidth = 0, sourceHeight = 0;   // the full frame (untrimmed: width, height)
    };
    std::string path{};
    std::vector<Frame> frames{};
    float contentWidth = 0, contentHeight = 0; // the size of the whole 1x file
};

using SheetPtr = std::shared_ptr<const ImageSheet>;

// A frame grid of equal frames, each surrounded by `border` units, laid out left to right and
// top to bottom over a file `contentWidth` wide.
SheetPtr makeGridSheet(std::string path, float frameWidth, float frameHeight, int numFrames,
                       float contentWidth, float contentHeight, float border = 0);

// A picture: a whole file, or one frame of a sheet, stretched to width x height.
class Image : public Node {
public:
    Image() : Node(NodeKind::image) {}
    std::string path; // empty when cut from a sheet
    SheetPtr sheet;
    int frame = 1; // 1-based frame of the sheet
};

enum class LoopDirection { forward, bounce };

// A named run of a sheet's frames. Frames are `start`..`start + count - 1` unless `frames` lists
// them. A sequence of c frames played in `time` ms shows each for time / c ms.
struct Sequence {
    std::string name{};
    int start = 1;
    int count = 1;
    std::vector<int> frames{};
    double time = 1000;
    int loopCount = 0; // 0 repeats without end
    LoopDirection direction = LoopDirection::forward;
};

enum class SpritePhase { began, next, bounced, loop, ended };

struct SpriteEvent {
    SpritePhase phase = SpritePhase::next;
    int frame = 1; // the frame on show, counted within the running sequence from 1
};

// An animated picture. The stage advances playing sprites every frame and reports every frame
// that a sprite passes, in order, also after a stall, so that no fixed frame is ever skipped.
class Sprite : public Node {
public:
    Sprite() : Node(NodeKind::sprite) {}
    SheetPtr sheet;
    std::vector<Sequence> sequences;
    std::function<void(const SpriteEvent&)> onSprite;

    void setSequence(const std::string& name); // shows its first frame, stopped
    void play();
    void pause();
    void setFrame(int frameInSequence);
    bool isPlaying() const { return playing_; }
    int frame() const { return frame_; } // within the sequence, from 1
    int sheetFrame() const;              // the sheet's frame on show, from 1
    const std::string& sequence() const { return sequence_; }

    // Moves the animation on by `ms`; the stage calls it once a frame for every playing sprite.
    void advance(double ms);

private:
    friend class Display;
    friend class Stage;
    const Sequence* current() const;
    int frameCount() const;
    void rewind(); // back to the first frame of the sequence, not yet run through
    // Counts a loop run through; true when that was the last, the sprite stopped and `ended`
    // reported.
    bool endLoop(const Sequence& seq);
    void show(int frameInSequence, SpritePhase phase);
    void report(SpritePhase phase);
    Stage* stage_ = nullptr; // routes failures of onSprite to the stage's failure handler
    std::string sequence_;
    int frame_ = 1;
    int step_ = 1; // +1 or -1 while bouncing
    int loops_ = 0;
    double elapsed_ = 0;
    bool playing_ = false;
    bool finished_ = false;     // a once-played sequence has run to its end
    bool beganPending_ = false; // play() was called; the next advance reports `began`
    double clock_ = NAN;        // the stage time the animation has been advanced to
};

enum class TextAlign { left, center, right };

// A line of text, or a block wrapped to `wrapWidth`. The text is measured when set, so its width
// and height are known at once. Embossed texts get a light edge below and a dark one above.
class Text : public Node {
public:
    explicit Text(TextMeasurer& measurer) : Node(NodeKind::text), measurer_(&measurer) {}

    void setText(std::string text);
    const std::string& text() const { return text_; }
    void setFont(std::string font, float size);
    const std::string& font() const { return font_; }
    float fontSize() const { return fontSize_; }
    // 0 keeps one line; above 0 wraps at that width (the node is then that wide).
    void setWrapWidth(float wrap);
    float wrapWidth() const { return wrapWidth_; }

    TextAlign align = TextAlign::left; // of the lines within a wrapped block
    bool embossed = false;
    Color highlight{255, 255, 255, 140};
    Color shadow{0, 0, 0, 140};

    const std::vector<std::string>& lines() const { return lines_; }
    float lineHeight() const { return lineHeight_; }

private:
    void layout();
    TextMeasurer* measurer_;
    std::string text_;
    std::string font_ = "Ubahn";
    float fontSize_ = 14;
    float wrapWidth_ = 0;
    float lineHeight_ = 0;
    std::vector<std::string> lines_;
};

using ShapePtr = std::shared_ptr<Shape>;
using LinePtr = std::shared_ptr<Line>;
using ImagePtr = std::shared_ptr<Image>;
using SpritePtr = std::shared_ptr<Sprite>;
using TextPtr = std::shared_ptr<Text>;

} // namespace engine
