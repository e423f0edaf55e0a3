// The labels of the viewer's frame kept apart on the screen: every label is
// measured where it would land in window pixels before it is printed, so
// that tic labels never run together and axis names never cover them.
#pragma once

#include <vector>

class glvLabels {
public:
  // The text's box in window pixels with its raster position at (x, y, z)
  // under the current matrices; false when the point has no place on the
  // screen (behind the eye).
  struct Box {
    double x0, y0, x1, y1;
  };
  bool box(double x, double y, double z, const char* text, Box& b) const;

  // A tic label: printed unless it would touch a label printed before.
  // `align` is the share of its width it stands left of (x, y, z): 0 starts
  // it there, 1 ends it there. True when printed.
  bool tic(double x, double y, double z, const char* text, double align = 0);
  // An axis name: printed at (x, y, z), or moved up or down by whole text
  // heights to the nearest place that touches no label printed before; left
  // out when there is none near.
  bool name(double x, double y, double z, const char* text);

  // The boxes printed so far, in order.
  std::vector<Box> const& printed() const { return taken; }

private:
  bool clear(Box const& b) const;
  void print(double x, double y, double z, double dx, double dy, const char* text, Box const& b);

  std::vector<Box> taken;
};
