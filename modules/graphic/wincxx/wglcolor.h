// A palette of 256 distinguishable colours (entry 0 black) for series of n.
#pragma once

class wGlColor {
public:
  explicit wGlColor(int n);
  // Entry i (0 to 255) as its three doubles.
  double const* color(unsigned int i) const;
  // Sets entry i; an i above 255 changes nothing.
  void color(unsigned int i, double r, double g, double b);

private:
  double table[256][3];
};
