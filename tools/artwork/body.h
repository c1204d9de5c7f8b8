#pragma once

#include "brushes.h"

#include <optional>

// The posable body that every unit of the cast is drawn with.
namespace quenbrill::artwork {

// Where a frame stands in its unit's animation. Characters draw in their own design space: the
// ground is y = 0, up is negative y, the body's middle is near x = 0.
struct Pose {
    int frame = 1; // sheet frame, from 1
    bool attacking = false;
    bool striking = false; // the frame on which the blow lands or the shot leaves
    double step = 0;       // walk: the leading foot, from 1 (right foot ahead) to -1
    double air = 0;        // walk: 0 on the ground, 1 at the top of the hop
    double attack = 0;     // -1 full wind-up, 0 rest, 1 furthest reach (only on the strike frame)
    double time = 0;       // 0..1 through the whole sheet, for secondary motion
    double line = 1.3;     // outline width in design units
    // Body squash: positive squashed (wide, low), negative stretched.
    double squash() const;
    // Upward lift of the body in design units per unit of hop height.
    double lift(double height) const { return -air * height; }
};

// What a character reports about its drawing: the muzzle its shot leaves from.
struct Drawn {
    std::optional<Pt> muzzle;
};

// Drawing tools that carry the pose's outline width.
class Kit {
public:
    Kit(cairo_t* cr, const Pose& pose) : cr(cr), pose(pose) {}
    cairo_t* cr;
    const Pose& pose;

    void body(const Outline& o, Rgb colour, double gloss = 1, double shade = 1) const;
    void flatBody(const Outline& o, Rgb colour) const;
    // A limb or tube between two points.
    void limb(Pt a, Pt b, double radius, Rgb colour) const;
    void cord(const std::vector<Pt>& points, double width, Rgb colour) const;
    void foot(Pt centre, double w, double h, Rgb colour, double tilt = 0) const;
    // An eye: `look` moves the pupil (-1..1 each way); `brow` is the brow's tilt (positive: the
    // inner end low, a determined frown), `browSide` +1 when the face looks right.
    struct Eye {
        Rgb white = palette::white;
        Rgb pupil = rgb(20, 18, 30);
        double pupilSize = 0.55;
        double brow = 0.45;
        int browSide = 1;
        double lid = 0; // upper lid closed from 0 to 1
        bool slit = false;
    };
    void eye(Pt centre, double r, Pt look, const Eye& style) const;
    void virusEye(Pt centre, double r, Pt look, int face, double brow = 0.55) const;
    // A toothy grin for the viruses, `open` from 0 (closed) to 1.
    void fangs(Pt centre, double w, double h, double open, int teeth) const;
    // A defender's mouth: a firm line that opens into a shout when `open` grows.
    void mouth(Pt centre, double w, double open, int face) const;
    void blush(Pt centre, double r) const;
    void gloss(Pt centre, double r) const;
    void stroke(const std::vector<Pt>& pts, double width, Rgb colour, double alpha = 1) const;
};

} // namespace quenbrill::artwork
