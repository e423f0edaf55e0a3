// Exact sums and products of doubles, kept as a floating-point expansion
// (components of increasing magnitude that do not overlap, their exact sum
// being the value), for the few geometric formulas whose rounded evaluation
// loses every digit on flat cells. Exact as long as nothing overflows or
// underflows; only a quotient of two of them is ever rounded.
#ifndef GRID_EXACTREAL_H
#define GRID_EXACTREAL_H

#include <vector>

class ExactReal {
 public:
  ExactReal() = default;
  ExactReal(double a) {
    if (a != 0) c_.push_back(a);
  }
  friend ExactReal operator+(ExactReal const& a, ExactReal const& b);
  friend ExactReal operator-(ExactReal const& a, ExactReal const& b);
  friend ExactReal operator*(ExactReal const& a, ExactReal const& b);
  ExactReal operator-() const;
  // The exact sign: -1, 0 or 1.
  int sign() const { return c_.empty() ? 0 : c_.back() > 0 ? 1 : -1; }
  // The value rounded to a double (within about one unit in the last place).
  double approx() const;

 private:
  std::vector<double> c_;
  void compress();
};

// a / b, each rounded once, so within a few units of rounding of the exact
// quotient.
inline double exact_ratio(ExactReal const& a, ExactReal const& b) { return a.approx() / b.approx(); }

#endif
