// Expansion arithmetic: error-free sums and products of doubles (the product
// through a fused multiply-add, which rounds once), sums of expansions by
// carrying the other's components through one in place, products as sums of
// scaled copies, zero components dropped and the result compressed after
// each step so that lengths stay short.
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

// h += sign * f (sign 1 or -1), in place: each component of f is carried
// through h from the position it belongs at; zero components are dropped at
// the end.
void add_into(std::vector<double>& h, std::vector<double> const& f, double sign) {
  size_t const n = h.size();
  h.resize(n + f.size());
  for (size_t i = 0; i < f.size(); ++i) {
    double q = sign * f[i];
    for (size_t j = i; j < i + n; ++j) {
      double s;
      two_sum(q, h[j], s, h[j]);
      q = s;
    }
    h[i + n] = q;
  }
  size_t k = 0;
  for (double x : h)
    if (x != 0) h[k++] = x;
  h.resize(k);
}

// h = e * b.
void scale(std::vector<double> const& e, double b, std::vector<double>& h) {
  h.clear();
  if (e.empty() || b == 0) return;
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
}

}  // namespace

// In place: every slot is read before it is written again.
void ExactReal::compress() {
  size_t const m = c_.size();
  if (m < 2) return;
  double* h = c_.data();
  size_t bottom = m - 1;
  double q = h[m - 1];
  for (size_t i = m - 1; i-- > 0;) {
    double s, t;
    fast_two_sum(q, h[i], s, t);
    if (t != 0) h[bottom--] = s, q = t;
    else q = s;
  }
  size_t top = 0;
  for (size_t i = bottom + 1; i < m; ++i) {
    double s, t;
    fast_two_sum(h[i], q, s, t);
    if (t != 0) h[top++] = t;
    q = s;
  }
  h[top++] = q;
  c_.resize(top);
}

ExactReal operator+(ExactReal const& a, ExactReal const& b) {
  ExactReal r = a;
  add_into(r.c_, b.c_, 1);
  r.compress();
  return r;
}

ExactReal ExactReal::operator-() const {
  ExactReal r = *this;
  for (double& x : r.c_) x = -x;
  return r;
}

ExactReal operator-(ExactReal const& a, ExactReal const& b) {
  ExactReal r = a;
  add_into(r.c_, b.c_, -1);
  r.compress();
  return r;
}

ExactReal operator*(ExactReal const& a, ExactReal const& b) {
  ExactReal const& big = a.c_.size() >= b.c_.size() ? a : b;
  ExactReal const& small = a.c_.size() >= b.c_.size() ? b : a;
  ExactReal r;
  std::vector<double> p;
  for (double x : small.c_) {
    scale(big.c_, x, p);
    add_into(r.c_, p, 1);
  }
  r.compress();
  return r;
}

double ExactReal::approx() const {
  double s = 0;
  for (double x : c_) s += x;
  return s;
}
