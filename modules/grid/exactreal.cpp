// Expansion arithmetic: error-free sums and products of doubles (the product
// through a fused multiply-add, which rounds once), sums of expansions by
// growing one with the other's components, products as sums of scaled
// copies, zero components dropped and the result compressed after each step
// so that lengths stay short.
#include "grid/exactreal.h"

#include <cmath>

namespace {

void two_sum(double a, double b, double& x, double& y) {
  x = a + b;
  double const bv = x - a, av = x - bv;
  y = (a - av) + (b - bv);
}

void fast_two_sum(double a, double b, double& x, double& y) {
  x = a + b;
  y = b - (x - a);
}

void two_product(double a, double b, double& x, double& y) {
  x = a * b;
  y = std::fma(a, b, -x);
}

// e + b; e nonoverlapping and increasing, so is the result.
std::vector<double> grow(std::vector<double> const& e, double b) {
  std::vector<double> h;
  h.reserve(e.size() + 1);
  double q = b;
  for (double ei : e) {
    double s, t;
    two_sum(q, ei, s, t);
    q = s;
    if (t != 0) h.push_back(t);
  }
  if (q != 0) h.push_back(q);
  return h;
}

// e * b.
std::vector<double> scale(std::vector<double> const& e, double b) {
  std::vector<double> h;
  if (e.empty() || b == 0) return h;
  h.reserve(2 * e.size());
  double q, t;
  two_product(e[0], b, q, t);
  if (t != 0) h.push_back(t);
  for (size_t i = 1; i < e.size(); ++i) {
    double p1, p0, s;
    two_product(e[i], b, p1, p0);
    two_sum(q, p0, s, t);
    if (t != 0) h.push_back(t);
    fast_two_sum(p1, s, q, t);
    if (t != 0) h.push_back(t);
  }
  if (q != 0) h.push_back(q);
  return h;
}

}  // namespace

void ExactReal::compress() {
  if (c_.size() < 2) return;
  std::vector<double> g(c_.size());
  size_t bottom = c_.size() - 1;
  double q = c_.back();
  for (size_t i = c_.size() - 1; i-- > 0;) {
    double s, t;
    fast_two_sum(q, c_[i], s, t);
    if (t != 0) g[bottom--] = s, q = t;
    else q = s;
  }
  g[bottom] = q;
  std::vector<double> h;
  for (size_t i = bottom + 1; i < g.size(); ++i) {
    double s, t;
    fast_two_sum(g[i], q, s, t);
    if (t != 0) h.push_back(t);
    q = s;
  }
  h.push_back(q);
  c_.swap(h);
}

ExactReal operator+(ExactReal const& a, ExactReal const& b) {
  ExactReal r = a.c_.size() >= b.c_.size() ? a : b;
  for (double x : (a.c_.size() >= b.c_.size() ? b : a).c_) r.c_ = grow(r.c_, x);
  r.compress();
  return r;
}

ExactReal ExactReal::operator-() const {
  ExactReal r = *this;
  for (double& x : r.c_) x = -x;
  return r;
}

ExactReal operator-(ExactReal const& a, ExactReal const& b) { return a + -b; }

ExactReal operator*(ExactReal const& a, ExactReal const& b) {
  ExactReal const& big = a.c_.size() >= b.c_.size() ? a : b;
  ExactReal const& small = a.c_.size() >= b.c_.size() ? b : a;
  ExactReal r;
  for (double x : small.c_) {
    ExactReal p;
    p.c_ = scale(big.c_, x);
    r = r + p;
  }
  return r;
}

double ExactReal::approx() const {
  double s = 0;
  for (double x : c_) s += x;
  return s;
}
