// The order in which the primitives of a feedback buffer are painted so that
// the page shows what the depth buffer showed: a partition of window space
// by the planes of the polygons, polygons and lines split where they cross
// such a plane, translucent polygons blended over what they cover.
#pragma once

#include <deque>
#include <vector>

// Pass-through values that a window puts into its feedback stream to say how
// the primitives after them were drawn: with the depth test (painted in
// depth order), or over everything before them (painted in stream order).
// Text pass-throughs carry non-negative table indices, so these never name
// a text.
enum { gleps_depth_section = -1, gleps_overlay_section = -2 };

// Every value of n vertices (7 values each) is a number. A vertex GL could
// not place (a coordinate or colour that overflowed) leaves its primitive
// out of the page, since a PostScript reader stops at the first "nan".
bool gleps_finite_vertices(float const* v, int n);

// The tokens to write, in painting order: tokens of the buffer, and tokens
// of split or blended polygons and split lines kept in `store`. A text's
// draw-pixels marker is followed by its pass-through, as in the buffer.
// `background` is the colour the picture is painted on (red, green, blue).
// Returns false after an unexpected token (the list is then empty).
// Primitives and texts at a vertex that is no number are left out.
bool glepsPaintOrder(float* buffer, int size, float const background[3],
                     std::deque<std::vector<float>>& store, std::vector<float*>& order);
