// Oracle test of the robust predicates: every certified variant must give
// the sign of the determinant evaluated exactly in integer arithmetic (GMP),
// on random inputs and on as many near-degenerate ones.
//
//   qembra142_predicates_oracle [--n CASES] [--seed SEED] [gtest options]
//
// CASES is the number of inputs per predicate, half of them uniformly random
// and half drawn from the near-degenerate generators below.
#include "qembra/predicates/predicates.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace q = QEMBRA_NS;

namespace {

long g_cases = 200000;
unsigned long g_seed = 1;

using Point = std::array<double, 3>;
using Points = std::vector<Point>;

int sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// ---------------------------------------------------------------------------
// Exact evaluation. Every double is an integer times a power of two; scaling
// all coordinates by the same power of two keeps the sign of each
// determinant, so the inputs become integers.

std::vector<mpz_class> to_integers(const Points& pts, int dims) {
  int emin = 0;
  bool any = false;
  for (const Point& p : pts) {
    for (int i = 0; i < dims; i++) {
      if (p[i] == 0.0) continue;
      int e;
      std::frexp(p[i], &e);
      if (!any || e - 53 < emin) emin = e - 53;
      any = true;
    }
  }
  std::vector<mpz_class> out;
  for (const Point& p : pts) {
    for (int i = 0; i < dims; i++) {
      mpz_class z = 0;
      if (p[i] != 0.0) {
        int e;
        double m = std::frexp(p[i], &e);
        z = mpz_class(std::ldexp(m, 53));  // exact: a 53-bit integer
        mpz_mul_2exp(z.get_mpz_t(), z.get_mpz_t(), e - 53 - emin);
      }
      out.push_back(z);
    }
  }
  return out;
}

using Matrix = std::vector<std::vector<mpz_class>>;

// Determinant by cofactor expansion along the first row.
mpz_class determinant(const Matrix& m) {
  const size_t n = m.size();
  if (n == 1) return m[0][0];
  if (n == 2) return m[0][0] * m[1][1] - m[0][1] * m[1][0];
  mpz_class det = 0;
  for (size_t col = 0; col < n; col++) {
    Matrix minor;
    for (size_t r = 1; r < n; r++) {
      std::vector<mpz_class> row;
      for (size_t c = 0; c < n; c++)
        if (c != col) row.push_back(m[r][c]);
      minor.push_back(row);
    }
    mpz_class term = m[0][col] * determinant(minor);
    if (col % 2) det -= term; else det += term;
  }
  return det;
}

// The sign of the determinant with rows (p - last) for every point but the
// last, each row extended by its squared length when lifted is set.
int exact_sign(const Points& pts, int dims, bool lifted) {
  std::vector<mpz_class> z = to_integers(pts, dims);
  const size_t n = pts.size() - 1;
  Matrix m;
  for (size_t i = 0; i < n; i++) {
    std::vector<mpz_class> row;
    mpz_class lift = 0;
    for (int k = 0; k < dims; k++) {
      mpz_class d = z[i * dims + k] - z[n * dims + k];
      lift += d * d;
      row.push_back(d);
    }
    if (lifted) row.push_back(lift);
    m.push_back(row);
  }
  return sgn(determinant(m));
}

// ---------------------------------------------------------------------------
// Generators.

class Gen {
 public:
  explicit Gen(unsigned long seed) : rng_(seed) {}

  double uniform(double lo = -1.0, double hi = 1.0) {
    return std::uniform_real_distribution<double>(lo, hi)(rng_);
  }
  int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  Point point(int dims, double lo = -1.0, double hi = 1.0) {
    Point p{0, 0, 0};
    for (int i = 0; i < dims; i++) p[i] = uniform(lo, hi);
    return p;
  }
  // A point whose coordinates have magnitudes between 2^-30 and 2^30.
  Point mixed_point(int dims) {
    Point p{0, 0, 0};
    for (int i = 0; i < dims; i++) p[i] = std::ldexp(uniform(), integer(-30, 30));
    return p;
  }
  // A point with one magnitude for all its coordinates, 2^-30 to 2^30.
  Point scaled_point(int dims) {
    Point p = point(dims);
    int e = integer(-30, 30);
    for (int i = 0; i < dims; i++) p[i] = std::ldexp(p[i], e);
    return p;
  }
  // Moves a random choice of coordinates by up to three units in the last place.
  void perturb(Point& p, int dims) {
    int moves = integer(0, dims);
    for (int m = 0; m < moves; m++) {
      int i = integer(0, dims - 1);
      int steps = integer(-3, 3);
      for (; steps > 0; steps--) p[i] = std::nextafter(p[i], INFINITY);
      for (; steps < 0; steps++) p[i] = std::nextafter(p[i], -INFINITY);
    }
  }
  void shuffle(Points& pts) { std::shuffle(pts.begin(), pts.end(), rng_); }

 private:
  std::mt19937_64 rng_;
};

// Points on the flat through the first dims points (a line in the plane, a
// plane in space), rounded to doubles, then some moved by a few ulps.
Points near_flat(Gen& g, int dims, int count, bool mixed) {
  Points base;
  for (int i = 0; i < dims; i++) base.push_back(mixed ? g.scaled_point(dims) : g.point(dims));
  Points pts = base;
  while (int(pts.size()) < count) {
    Point p = base[0];
    for (int j = 1; j < dims; j++) {
      double s = g.uniform(-2.0, 2.0);
      for (int k = 0; k < dims; k++) p[k] += s * (base[j][k] - base[0][k]);
    }
    pts.push_back(p);
  }
  for (Point& p : pts)
    if (g.integer(0, 1)) g.perturb(p, dims);
  g.shuffle(pts);
  return pts;
}

// Exactly flat points: small integers (or halves) on a line or plane with
// integer coefficients, shifted and scaled by powers of two.
Points exact_flat(Gen& g, int dims, int count) {
  Points pts;
  const int a = g.integer(-3, 3), b = g.integer(-3, 3);
  const double shift = g.integer(-8, 8) * 0.5, scale = std::ldexp(1.0, g.integer(-20, 20));
  while (int(pts.size()) < count) {
    Point p{0, 0, 0};
    p[0] = g.integer(-10, 10) * 0.5;
    if (dims == 2) {
      p[1] = a * p[0] + b;
    } else {
      p[1] = g.integer(-10, 10) * 0.5;
      p[2] = a * p[0] + b * p[1] + 1;
    }
    for (int k = 0; k < dims; k++) p[k] = (p[k] + shift) * scale;
    pts.push_back(p);
  }
  return pts;
}

// Points on a circle or sphere, rounded to doubles, then moved by a few ulps.
Points near_round(Gen& g, int dims, int count, bool mixed) {
  Point centre = mixed ? g.scaled_point(dims) : g.point(dims);
  double radius = mixed ? std::ldexp(g.uniform(0.1, 1.0), g.integer(-20, 20)) : g.uniform(0.1, 2.0);
  Points pts;
  while (int(pts.size()) < count) {
    Point u = g.point(dims);
    double len = 0;
    for (int k = 0; k < dims; k++) len += u[k] * u[k];
    len = std::sqrt(len);
    if (len < 1e-3) continue;
    Point p = centre;
    for (int k = 0; k < dims; k++) p[k] += radius * u[k] / len;
    if (g.integer(0, 1)) g.perturb(p, dims);
    pts.push_back(p);
  }
  return pts;
}

// The integer points of the circle x^2 + y^2 = 65 or of the sphere
// x^2 + y^2 + z^2 = 25.
Points lattice_round(int dims) {
  Points pts;
  if (dims == 2) {
    const int pairs[][2] = {{1, 8}, {8, 1}, {4, 7}, {7, 4}};
    for (auto& pr : pairs)
      for (int sx : {-1, 1})
        for (int sy : {-1, 1}) pts.push_back({double(sx * pr[0]), double(sy * pr[1]), 0});
  } else {
    for (int x = -5; x <= 5; x++)
      for (int y = -5; y <= 5; y++)
        for (int z = -5; z <= 5; z++)
          if (x * x + y * y + z * z == 25) pts.push_back({double(x), double(y), double(z)});
  }
  return pts;
}

// Exactly cocircular or cospherical points: the lattice shifted by a
// half-integer vector and scaled by a power of two. With inexact set they
// are scaled by 0.123 and shifted by 0.1 instead, and some moved by an ulp.
Points lattice_sample(Gen& g, int dims, int count, bool inexact) {
  Points all = lattice_round(dims);
  g.shuffle(all);
  Points pts(all.begin(), all.begin() + count);
  const double scale = std::ldexp(1.0, g.integer(-20, 20));
  Point shift{g.integer(-9, 9) * 0.5, g.integer(-9, 9) * 0.5, g.integer(-9, 9) * 0.5};
  for (Point& p : pts) {
    for (int k = 0; k < dims; k++) p[k] = inexact ? p[k] * 0.123 + 0.1 : (p[k] + shift[k]) * scale;
    if (inexact && g.integer(0, 2) == 0) g.perturb(p, dims);
  }
  return pts;
}

// Points clustered about a far-away base, so that the differences are
// inexact; optionally with one point (the reference) far from the rest.
Points cluster(Gen& g, int dims, int count) {
  Point base = g.point(dims, 1.0, 2.0);
  int e = g.integer(0, 30);
  Points pts;
  for (int i = 0; i < count; i++) {
    Point p{0, 0, 0};
    for (int k = 0; k < dims; k++) p[k] = std::ldexp(base[k], e) + g.uniform(-1.0, 1.0);
    pts.push_back(p);
  }
  return pts;
}

// One input for a predicate over count points in dims dimensions; round
// selects circles and spheres instead of lines and planes.
Points make_case(Gen& g, long index, int dims, int count, bool round) {
  if (index % 2 == 0) {
    Points pts;
    for (int i = 0; i < count; i++) pts.push_back(g.point(dims));
    return pts;
  }
  switch ((index / 2) % 8) {
    case 0: return round ? near_round(g, dims, count, false) : near_flat(g, dims, count, false);
    case 1: return round ? near_round(g, dims, count, true) : near_flat(g, dims, count, true);
    case 2: {
      if (!round) return exact_flat(g, dims, count);
      return lattice_sample(g, dims, count, false);
    }
    case 3: {
      if (!round) return near_flat(g, dims, count, true);
      return lattice_sample(g, dims, count, true);
    }
    case 4: {
      Points pts;
      for (int i = 0; i < count; i++) pts.push_back(g.mixed_point(dims));
      return pts;
    }
    case 5: return cluster(g, dims, count);
    case 6: {
      // Repeated points.
      Points pts;
      for (int i = 0; i < count; i++) pts.push_back(g.point(dims));
      pts[g.integer(0, count - 1)] = pts[g.integer(0, count - 1)];
      return pts;
    }
    default: {
      // A near-degenerate input whose last point is moved far away in scale.
      Points pts = round ? near_round(g, dims, count, false) : near_flat(g, dims, count, false);
      for (int k = 0; k < dims; k++) pts.back()[k] *= std::ldexp(1.0, g.integer(-25, 25));
      return pts;
    }
  }
}

// ---------------------------------------------------------------------------
// The checks.

using Variant = std::function<double(const Points&)>;

struct Family {
  const char* name;
  int dims, count;
  bool lifted;  // circles and spheres
  std::vector<std::pair<const char*, Variant>> variants;
};

std::string describe(const Points& pts, int dims) {
  std::string s;
  char buf[64];
  for (const Point& p : pts) {
    s += "(";
    for (int k = 0; k < dims; k++) {
      std::snprintf(buf, sizeof buf, "%s%a", k ? ", " : "", p[k]);
      s += buf;
    }
    s += ") ";
  }
  return s;
}

void check_family(const Family& f) {
  Gen g(g_seed * 1000003u + std::hash<std::string>()(f.name));
  std::vector<long> mismatches(f.variants.size(), 0);
  long zeros = 0;
  for (long i = 0; i < g_cases; i++) {
    Points pts = make_case(g, i, f.dims, f.count, f.lifted);
    const int expected = exact_sign(pts, f.dims, f.lifted);
    if (expected == 0) zeros++;
    for (size_t v = 0; v < f.variants.size(); v++) {
      const double got = f.variants[v].second(pts);
      if (sign(got) == expected && !std::isnan(got)) continue;
      if (++mismatches[v] <= 5) {
        ADD_FAILURE() << f.variants[v].first << " gives " << got << ", exact sign " << expected
                      << " for " << describe(pts, f.dims);
      }
    }
  }
  std::printf("%s: %ld cases (%ld with determinant zero)\n", f.name, g_cases, zeros);
  for (size_t v = 0; v < f.variants.size(); v++) {
    std::printf("  %-14s %ld sign mismatches\n", f.variants[v].first, mismatches[v]);
    EXPECT_EQ(mismatches[v], 0) << f.variants[v].first;
  }
}

#define P(i) pts[i].data()

TEST(PredicateOracle, Orient2d) {
  check_family({"orient2d", 2, 3, false,
                {{"orient2d", [](const Points& pts) { return q::orient2d(P(0), P(1), P(2)); }},
                 {"orient2dexact",
                  [](const Points& pts) { return q::orient2dexact(P(0), P(1), P(2)); }},
                 {"orient2dslow",
                  [](const Points& pts) { return q::orient2dslow(P(0), P(1), P(2)); }}}});
}

// The exact determinant has rows p - pd; orient3d's sign is that of the
// determinant with rows pa - pd, pb - pd, pc - pd.
TEST(PredicateOracle, Orient3d) {
  check_family(
      {"orient3d", 3, 4, false,
       {{"orient3d", [](const Points& pts) { return q::orient3d(P(0), P(1), P(2), P(3)); }},
        {"orient3dexact",
         [](const Points& pts) { return q::orient3dexact(P(0), P(1), P(2), P(3)); }},
        {"orient3dslow",
         [](const Points& pts) { return q::orient3dslow(P(0), P(1), P(2), P(3)); }}}});
}

TEST(PredicateOracle, Incircle) {
  check_family(
      {"incircle", 2, 4, true,
       {{"incircle", [](const Points& pts) { return q::incircle(P(0), P(1), P(2), P(3)); }},
        {"incircleexact",
         [](const Points& pts) { return q::incircleexact(P(0), P(1), P(2), P(3)); }},
        {"incircleslow",
         [](const Points& pts) { return q::incircleslow(P(0), P(1), P(2), P(3)); }}}});
}

TEST(PredicateOracle, Insphere) {
  check_family({"insphere", 3, 5, true,
                {{"insphere",
                  [](const Points& pts) { return q::insphere(P(0), P(1), P(2), P(3), P(4)); }},
                 {"insphereexact",
                  [](const Points& pts) {
                    return q::insphereexact(P(0), P(1), P(2), P(3), P(4));
                  }},
                 {"insphereslow", [](const Points& pts) {
                    return q::insphereslow(P(0), P(1), P(2), P(3), P(4));
                  }}}});
}

// Signs taken while the program starts, before main() and so before any
// exactinit(): the predicates must need no initialisation.
struct StartupSigns {
  struct Sample {
    const char* name;
    int dims;
    bool lifted;
    Points pts;
    double got;
  };
  std::vector<Sample> samples;

  StartupSigns() {
    Gen g(20261213);
    for (long i = 0; i < 2000; i++) {
      add(g, i, "orient2d", 2, 3, false,
          [](const Points& pts) { return q::orient2d(P(0), P(1), P(2)); });
      add(g, i, "orient3d", 3, 4, false,
          [](const Points& pts) { return q::orient3d(P(0), P(1), P(2), P(3)); });
      add(g, i, "incircle", 2, 4, true,
          [](const Points& pts) { return q::incircle(P(0), P(1), P(2), P(3)); });
      add(g, i, "insphere", 3, 5, true,
          [](const Points& pts) { return q::insphere(P(0), P(1), P(2), P(3), P(4)); });
    }
  }
  void add(Gen& g, long i, const char* name, int dims, int count, bool lifted,
           double (*f)(const Points&)) {
    Points pts = make_case(g, i, dims, count, lifted);
    double got = f(pts);
    samples.push_back({name, dims, lifted, pts, got});
  }
};

const StartupSigns g_startup;

TEST(PredicateOracle, RightBeforeExactinit) {
  ASSERT_EQ(g_startup.samples.size(), 8000u);
  long mismatches = 0;
  for (const auto& s : g_startup.samples) {
    const int expected = exact_sign(s.pts, s.dims, s.lifted);
    if (sign(s.got) == expected) continue;
    if (++mismatches <= 5) {
      ADD_FAILURE() << s.name << " at startup gives " << s.got << ", exact sign " << expected
                    << " for " << describe(s.pts, s.dims);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--n" && i + 1 < argc) {
      g_cases = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--seed" && i + 1 < argc) {
      g_seed = std::strtoul(argv[++i], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: %s [--n CASES] [--seed SEED] [gtest options]\n", argv[0]);
      return 2;
    }
  }
  q::exactinit();
  return RUN_ALL_TESTS();
}
