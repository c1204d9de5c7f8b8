#pragma once

#include "brushes.h"

// Interface parts shared by the atlas and the separate pictures.
namespace quenbrill::artwork {

// A glossy capsule button; `pressed` sinks it: darker, lower, its gloss dimmed.
void glossyButton(cairo_t* cr, double x, double y, double w, double h, Rgb colour, bool pressed,
                  double radius = -1);
// A round glossy button.
void roundButton(cairo_t* cr, Pt c, double r, Rgb colour, bool pressed);
// A deep navy-to-slate panel with the lime edge.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, double edge = 3);
void heartShape(cairo_t* cr, Pt c, double size);
void tick(cairo_t* cr, Pt c, double size, Rgb colour);
void padlock(cairo_t* cr, Pt c, double size);
void stemCell(cairo_t* cr, Pt c, double r);
void arrowRight(cairo_t* cr, Pt c, double size, Rgb colour);
// The button's press offset: pressed buttons draw their face this much lower, as a share of h.
inline constexpr double pressDepth = 0.06;

} // namespace quenbrill::artwork
