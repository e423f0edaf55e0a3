// The sixteen built-in simplex rules: their point tables (filled once from
// the orbits below; the 64-point tetrahedron rule from its conical product),
// the plain search, the weighted sum, the extension list and the one-time
// registration as QuadratureFormula objects.
#include "grid/quadrature_simplex.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "grid/quadrature.h"
#include "stdcxx/error.h"

// Builds sixteen integration rules once and serves them in two ways: sqfFind scans the pointer
// table by dimension, while the registration wraps each rule in a QuadratureFormula for the
// registry. Both call qfInit first, which fills the tables; code that reads qfTable0 or qfTable
// directly must have called it too. The two ways share the same point and weight arrays, so these
// must neither move nor be freed. The extension list stands apart, and neither way reads it.
_quadratureformula_* qfTable0[18];
int qfTable[5];

namespace {

// Stays true through the test reset, which clears the two flags below; the tables are not filled
// again and their arrays keep their place.
bool tables_filled = false;
bool registration_called = false;
bool loader_called = false;

// The storage of one rule; points are appended as barycentric tuples.
struct RuleData {
  std::vector<double> x, w;
  _quadratureformula_ rule;
  void add(std::initializer_list<double> p, double weight) {
    x.insert(x.end(), p);
    w.push_back(weight);
  }
  // Call this after the last add: x.data() and w.data() are stored as plain pointers, and a later
  // insertion could move the vectors' storage.
  _quadratureformula_* finish(char const* name, int order, int dim) {
    rule = _quadratureformula_{name, order, dim, (int)w.size(), x.data(), w.data()};
    return &rule;
  }
};

// The rules live until exit: the registry points into their arrays.
RuleData* rules = nullptr;

// Each t becomes the pair (t, 1 - t). w needs at least as many entries as t, since its iterator
// advances without a check.
void line_rule(RuleData& r, std::initializer_list<double> t, std::initializer_list<double> w) {
  auto wi = w.begin();
  for (double ti : t) r.add({ti, 1 - ti}, *wi++);
}

// (a, b, b), (b, b, a), (b, a, b)
void orbit3(RuleData& r, double a, double b, double w) {
  // The weight is per point, so an orbit adds three times w: in slot 7, 3 * 1/6 = 0.5, the area of
  // the unit triangle.
  r.add({a, b, b}, w);
  r.add({b, b, a}, w);
  r.add({b, a, b}, w);
}

// (p, q, r), (q, r, p), (r, p, q)
void cycle3(RuleData& r, double p, double q, double s, double w) {
  r.add({p, q, s}, w);
  r.add({q, s, p}, w);
  r.add({s, p, q}, w);
}

double const third = 1.0 / 3.0, sixth = 1.0 / 6.0;

// Nodes (ascending) and weights of the n-point rule on [0, 1] for the weight
// (1 - x)^a: the roots of the orthogonal polynomial of that weight (Jacobi
// recurrence on [-1, 1], bisected to the last bit), and weights that
// integrate 1, x, ..., x^(n-1) exactly. All in long double, so the rounded
// doubles of the product rule carry full precision.
typedef long double Real;

// Evaluates the Jacobi polynomial with parameters (a, 0) at t by its three-term recurrence,
// holding just the last two values. For n = 1 the loop does not run and p1 is the answer; n = 2
// with a = 0 gives (24 t^2 - 8) / 16 = (3 t^2 - 1) / 2.
Real jacobi(int n, Real a, Real t) {
  Real p0 = 1, p1 = (a + 1) + (a + 2) * (t - 1) / 2;
  if (n == 0) return p0;
  for (int k = 2; k <= n; ++k) {
    Real const s = 2 * k + a;
    Real const p2 = ((s - 1) * (s * (s - 2) * t + a * a) * p1 - 2 * (k + a - 1) * (k - 1) * s * p0) /
                    (2 * k * (k + a) * (s - 2));
    p0 = p1, p1 = p2;
  }
  return p1;
}

// Scans [-1, 1] in 4000 steps for changes of sign, bisects each, then solves a linear system for
// the weights. n must not exceed 8, the row count of m, and a must be a whole number because the
// moments take its factorial.
void gauss_jacobi01(int n, Real a, Real* x, Real* w) {
  int found = 0;
  int const steps = 4000;
  for (int i = 0; i < steps && found < n; ++i) {
    Real lo = -1 + 2.0L * i / steps, hi = -1 + 2.0L * (i + 1) / steps;
    Real flo = jacobi(n, a, lo), fhi = jacobi(n, a, hi);
    if (flo == 0) { x[found++] = (lo + 1) / 2; continue; }
    if (flo * fhi > 0) continue;
    for (int it = 0; it < 200; ++it) {
      Real const mid = (lo + hi) / 2;
      // The midpoint rounds to an end once no value lies between lo and hi, and further halving
      // would change nothing.
      if (mid == lo || mid == hi) break;
      Real const fm = jacobi(n, a, mid);
      if ((fm < 0) == (flo < 0)) lo = mid, flo = fm; else hi = mid;
    }
    x[found++] = ((lo + hi) / 2 + 1) / 2;
  }
  // Moments of (1 - x)^a on [0, 1] for integer a: r! a! / (r + a + 1)!.
  Real m[8][9];
  auto factorial = [](int k) { Real f = 1; for (int i = 2; i <= k; ++i) f *= i; return f; };
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) m[r][c] = std::pow(x[c], (Real)r);
    // Row r states that the weighted sum of x^r equals its moment. For a = 2 the right-hand sides
    // begin with 2 / 3! = 1/3 and 2 / 4! = 1/12.
    m[r][n] = factorial(r) * factorial((int)a) / factorial(r + (int)a + 1);
  }
  // Elimination needs no row exchange: the nodes are distinct, so the leading minors of this
  // matrix of powers, and with them the pivots, are not zero.
  for (int c = 0; c < n; ++c)
    for (int r = c + 1; r < n; ++r) {
      Real const f = m[r][c] / m[c][c];
      for (int k = c; k <= n; ++k) m[r][k] -= f * m[c][k];
    }
  for (int c = n - 1; c >= 0; --c) {
    Real s = m[c][n];
    for (int k = c + 1; k < n; ++k) s -= m[c][k] * w[k];
    w[c] = s / m[c][c];
  }
}

// The 4 x 4 x 4 conical product rule of the tetrahedron: Gauss-Jacobi rules
// for the weights (1 - r)^2, (1 - s) and 1, mapped onto the simplex; each
// barycentric coordinate and weight is rounded once, from long double.
void conical_product(RuleData& r) {
  Real xr[4], wr[4], xs[4], ws[4], xt[4], wt[4];
  // The exponents 2, 1 and 0 take up the volume factor (1 - r)^2 (1 - s) of the mapping, so the
  // product weights sum to 1/3 * 1/2 * 1 = 1/6, the tetrahedron's volume.
  gauss_jacobi01(4, 2, xr, wr);
  gauss_jacobi01(4, 1, xs, ws);
  gauss_jacobi01(4, 0, xt, wt);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) {
        Real const a = xr[i], b = (1 - xr[i]) * xs[j], c = (1 - xr[i]) * (1 - xs[j]) * xt[k];
        r.add({(double)a, (double)b, (double)c, (double)(1 - a - b - c)}, (double)(wr[i] * ws[j] * wt[k]));
      }
}

void fill() {
  // Index 0 stays empty so that R[s] matches slot s of qfTable0.
  rules = new RuleData[17];
  RuleData* R = rules;
  line_rule(R[1], {0.5}, {1});
  line_rule(R[2], {0.788675134594813, 0.211324865405187}, {0.5, 0.5});
  line_rule(R[3], {0.887298334620741, 0.5, 0.112701665379259},
            {0.277777777777778, 0.444444444444444, 0.277777777777778});
  line_rule(R[4], {0.930568155797026, 0.669990521792428, 0.330009478207572, 0.069431844202973},
            {0.173927422568727, 0.326072577431273, 0.326072577431273, 0.173927422568727});
  line_rule(R[5], {0.953089922969332, 0.769234655052841, 0.5, 0.230765344947159, 0.046910077030668},
            {0.118463442528095, 0.239314335249683, 0.284444444444444, 0.239314335249683,
             0.118463442528095});

  R[6].add({third, third, third}, 0.5);
  orbit3(R[7], 2.0 / 3.0, sixth, sixth);
  R[8].add({0, 0.5, 0.5}, 1.0 / 60.0);
  R[8].add({0.5, 0.5, 0}, 1.0 / 60.0);
  R[8].add({0.5, 0, 0.5}, 1.0 / 60.0);
  orbit3(R[8], 2.0 / 3.0, sixth, 0.15);
  orbit3(R[9], 0.816847572980459, 0.091576213509771, 0.054975871827661);
  orbit3(R[9], 0.10810301816807, 0.445948490915965, 0.1116907948390055);
  cycle3(R[10], 0.06238226509439084, 0.06751786707392436, 0.8700998678316848, 0.0265170281574345);
  cycle3(R[10], 0.05522545665692, 0.3215024938520156, 0.6232720494910644, 0.04388140871444811);
  cycle3(R[10], 0.03432430294509488, 0.660949196186798, 0.3047265008681072, 0.02877504278497528);
  cycle3(R[10], 0.5158423343536, 0.277716166976405, 0.2064414986699949, 0.06749318700980879);
  R[11].add({third, third, third}, 0.0721578038388935);
  orbit3(R[11], 0.081414823414554, 0.459292588292723, 0.0475458171336425);
  orbit3(R[11], 0.65886138449648, 0.17056930775176, 0.051608685267359);
  orbit3(R[11], 0.898905543365938, 0.050547228317031, 0.016229248811599);
  {
    double const p = 0.008394777409958, q = 0.263112829634638, s = 0.728492392955404,
                 w = 0.0136151570872175;
    // cycle3 gives three of the six orders of p, q and s; the three calls after it add the
    // mirrored ones.
    cycle3(R[11], p, q, s, w);
    R[11].add({p, s, q}, w);
    R[11].add({s, q, p}, w);
    R[11].add({q, p, s}, w);
  }

  R[12].add({0.25, 0.25, 0.25, 0.25}, sixth);
  {
    double const a = 0.585410196624969, b = 0.138196601125011, w = 1.0 / 24.0;
    R[13].add({a, b, b, b}, w);
    R[13].add({b, a, b, b}, w);
    R[13].add({b, b, a, b}, w);
    R[13].add({b, b, b, a}, w);
  }
  R[14].add({1, 0, 0, 0}, 1.0 / 240.0);
  R[14].add({0, 1, 0, 0}, 1.0 / 240.0);
  R[14].add({0, 0, 1, 0}, 1.0 / 240.0);
  R[14].add({0, 0, 0, 1}, 1.0 / 240.0);
  R[14].add({0, third, third, third}, 0.0375);
  R[14].add({third, 0, third, third}, 0.0375);
  R[14].add({third, third, 0, third}, 0.0375);
  R[14].add({third, third, third, 0}, 0.0375);
  R[15].add({0.25, 0.25, 0.25, 0.25}, 0.019753086419753166);
  {
    double const b = 0.091971078052723, a = 0.724086765841831, w = 0.011989513963169832;
    R[15].add({b, b, b, a}, w);
    R[15].add({a, b, b, b}, w);
    R[15].add({b, a, b, b}, w);
    R[15].add({b, b, a, b}, w);
  }
  {
    double const d = 0.31979362782963, e = 0.04061911651111, w = 0.011511367871045331;
    R[15].add({d, d, d, e}, w);
    R[15].add({e, d, d, d}, w);
    R[15].add({d, e, d, d}, w);
    R[15].add({d, d, e, d}, w);
  }
  {
    double const f = 0.443649167310371, g = 0.056350832689629, w = 0.008818342151675498;
    R[15].add({f, g, g, f}, w);
    R[15].add({g, f, g, f}, w);
    R[15].add({g, g, f, f}, w);
    R[15].add({f, g, f, g}, w);
    R[15].add({f, f, g, g}, w);
    R[15].add({g, f, f, g}, w);
  }
  conical_product(R[16]);

  static char const* const names[17] = {
      nullptr,
      "qf_simplex_bary_1d_p01_n01_Gauss", "qf_simplex_bary_1d_p03_n02_Gauss",
      "qf_simplex_bary_1d_p05_n03_Gauss", "qf_simplex_bary_1d_p07_n04",
      "qf_simplex_bary_1d_p09_n05",
      "qf_simplex_bary_2d_p01_n01_nn", "qf_simplex_bary_2d_p02_n03_Stroud",
      "qf_simplex_bary_2d_p03_n06_Stroud", "qf_simplex_bary_2d_p04_n06_Dunavant",
      "qf_simplex_bary_2d_p07_n12_Gatermann", "qf_simplex_bary_2d_p08_n16_Dunavant",
      "qf_simplex_bary_3d_p01_n01_Stroud", "qf_simplex_bary_3d_p02_n04_Stroud",
      "qf_simplex_bary_3d_p03_n08_Stroud", "qf_simplex_bary_3d_p05_n15_Alberta",
      "qf_simplex_bary_3d_p07_n64_Alberta"};
  // names and orders are indexed by slot and must follow the order in which R was filled.
  static int const orders[17] = {0, 1, 3, 5, 7, 9, 1, 2, 3, 4, 7, 8, 1, 2, 3, 5, 7};
  qfTable0[0] = qfTable0[17] = nullptr;
  for (int s = 1; s <= 16; ++s) qfTable0[s] = R[s].finish(names[s], orders[s], s <= 5 ? 1 : s <= 11 ? 2 : 3);
}

// The extension list: rules in slots 1..ext_used, room for ext_capacity.
std::vector<_quadratureformula_*>* extension = nullptr;
int ext_capacity = 0;
int ext_used = 0;

void extension_append(_quadratureformula_* rule) {
  if (!extension) {
    extension = new std::vector<_quadratureformula_*>(101, nullptr);
    ext_capacity = 100;
    ext_used = 0;
  }
  // The vector has one entry more than the capacity because slot 0 is unused. The 101st rule finds
  // ext_used at 100: the vector grows to 201 entries and the capacity to 200.
  if (ext_used >= ext_capacity) {
    extension->resize((size_t)ext_used + 101, nullptr);
    ext_capacity = ext_used + 100;
  }
  (*extension)[(size_t)++ext_used] = rule;
}

}  // namespace

void qfInit() {
  if (tables_filled) return;
  fill();
  // Dimensions 0 and 4 start at a null slot, so sqfFind returns null for them at once.
  qfTable[0] = 0, qfTable[1] = 1, qfTable[2] = 6, qfTable[3] = 12, qfTable[4] = 17;
  tables_filled = true;
}

int qfCheck(_quadratureformula_*) { return 1; }

// Adds to what *result already holds, so the caller sets the start value. f gets a pointer to dim
// + 1 coordinates: the third point of a triangle rule starts at x + 6.
void qfIntegrateDFunction(_quadratureformula_* rule, double (*f)(double*), double* result) {
  for (int i = 1; i <= rule->npoints; ++i)
    *result += rule->w[i - 1] * f(rule->x + (i - 1) * (rule->dim + 1));
}

_quadratureformula_* sqfFind(int dim, int order, int n) {
  qfInit();
  if (dim < 0 || dim > 4) return nullptr;
  // Takes the first fit in slot order: dimension 2, order 5 and n = 12 pass slots 6 to 9 and
  // return slot 10, of order 7 with 12 points. With dimension 3, order 5 and n = 14 the scan ends
  // at the null in slot 17.
  for (int s = qfTable[dim]; qfTable0[s]; ++s)
    if (qfTable0[s]->order >= order && qfTable0[s]->npoints <= n) return qfTable0[s];
  return nullptr;
}

void qfRegister(_quadratureformula_* rule) { extension_append(rule); }

// The record is new, but name, x and w are kept as pointers and must outlive their use through the
// list; w must point to doubles.
void qfDefineAndRegister(char* name, int dim, int order, int npoints, double* x, void* w) {
  extension_append(new _quadratureformula_{name, order, dim, npoints, x, (double*)w});
}

int qfExtensionUsed() { return ext_used; }
int qfExtensionCapacity() { return ext_capacity; }

void qfRegisterSimplexQuadratureFormulas() {
  ErrorCallStack ecs("qfRegisterSimplexQuadratureFormulas()");
  if (registration_called) return;
  qfInit();
  for (int s = 1; qfTable0[s]; ++s) {
    _quadratureformula_* r = qfTable0[s];
    if (r->dim < 1 || r->dim > 3) {
      ErrorMsg("grid", false, "dimension of quadrature formula '%s' not implemented (internal error)", r->name);
      continue;
    }
    // Dim counts barycentric coordinates, so a triangle rule gets type 3 and Dim 3. OwnsArrays
    // stays false, and destroying the formula leaves the shared arrays alone.
    Ptr<QuadratureFormula> qf(new QuadratureFormula(r->name, r->dim + 1, r->order, r->dim + 1, r->npoints, r->x, r->w));
    // The Ptr argument selects the registry's qfRegister, not the extension list's.
    if (!qfRegister(qf)) ErrorMsg("grid", false, "quadrature formula '%s' already registered", r->name);
  }
  registration_called = true;
}

bool qfRegisterSimplexQuadratureFormulasCalled() { return registration_called; }

// Forgets the registration with the registry (test reset only).
void qfSimplexRegistrationForget() { registration_called = loader_called = false; }

extern "C" int ld_init_quadrature() {
  if (!loader_called) {
    qfRegisterSimplexQuadratureFormulas();
    loader_called = true;
  }
  return 0;
}
