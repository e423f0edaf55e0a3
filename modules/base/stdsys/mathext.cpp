// Polynomial conversions, means, the Bernoulli family and Brooks-Corey.
#include "stdsys/mathext.h"

#include <cmath>
#include <cstdio>

#include "stdsys/sysassert.h"

double bernoulli_derivs[12];
double bernoulli_d0_taylor[12];
double bernoulli_d1_taylor[12];
double bernoulli_d2_taylor[12];

double bck_eps1 = 1.1;
double bck_a = 0.8333333333333334;
double bck_c = 0.16666666666666666;
double bck_b = 120.00000000000004;
double bck_d = -40.000000000000014;

static int initialized = 0;
static const double pi = 3.141592653589793;

static double factorial(int n) {
  double f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}

extern "C" int ld_init_mathext() {
  if (initialized) return 0;
  initialized = 1;
  // Taylor coefficients of B at 0; the last three as these decimals.
  static const double t[n_bernoulli_derivs] = {
      1, -0.5, 1.0 / 12, 0, -1.0 / 720, 0, 3.3068783069e-05, 0, -8.2671957672e-07, 0,
      2.0876756988e-08};
  for (int n = 0; n < n_bernoulli_derivs; ++n) bernoulli_derivs[n] = t[n] * factorial(n);
  for (int n = 0; n < n_bernoulli_derivs; ++n)
    bernoulli_d0_taylor[n] = bernoulli_derivs[n] / factorial(n);
  for (int n = 0; n + 1 < n_bernoulli_derivs; ++n)
    bernoulli_d1_taylor[n] = bernoulli_derivs[n + 1] / factorial(n);
  for (int n = 0; n + 2 < n_bernoulli_derivs; ++n)
    bernoulli_d2_taylor[n] = bernoulli_derivs[n + 2] / factorial(n);
  return 0;
}

void taylor(int n, double* t, double x, double* out) {
  double p = n > 0 ? t[0] : 0, xi = 1;
  for (int i = 1; i < n; ++i) {
    xi *= x;
    p += t[i] * xi;
  }
  *out = p;
}

void horner(int n, double* h, double x, double* out) {
  double s = 0;
  for (int i = n - 1; i >= 1; --i) s = x * h[i] * (1 + s);
  *out = n > 0 ? h[0] * (1 + s) : 0;
}

void taylor2horner(int n, double* t, double* h) {
  if (n > 0) h[0] = t[0];
  for (int i = 1; i < n; ++i) h[i] = t[i] / t[i - 1];
}

void derivs2taylor(int n, double* d, double* t) {
  for (int i = 0; i < n; ++i) t[i] = d[i] / factorial(i);
}

void taylor2derivs(int n, double* d, double* t) {
  for (int i = 0; i < n; ++i) d[i] = t[i] * factorial(i);
}

void printcoeffs(int n, double* d, double* t, double* h) {
  for (int i = 0; i < n; ++i) std::printf("#i=%d d=%e t=%e h=%e\n", i, d[i], t[i], h[i]);
}

double amean(double a, double b) { return (a + b) * 0.5; }
double damean(double, double) { return 0.5; }
double hmean(double a, double b) { return a * b * 2 / (a + b); }
double dhmean(double a, double b) { return (b + b) * b / ((a + b) * (a + b)); }

// Below this relative difference the logarithmic means take their series:
// the quotient of the closed forms loses digits as a and b meet, while the
// series are exact to double precision up to here.
static const double lhmean_switch = 0.01;

static bool near_equal(double a, double b) {
  return std::fabs(a - b) < lhmean_switch * std::fabs(a + b);
}

// With m = (a+b)/2 and e = (a-b)/(a+b): m (1 - 2/3 e^2 - 2/15 e^4 - 2/35 e^6 - 2/63 e^8).
double lhmean(double a, double b) {
  double d = a - b;
  if (!near_equal(a, b)) return a * b * (std::log(a) - std::log(b)) / d;
  double e = d / (a + b), e2 = e * e;
  double s = e2 * (2.0 / 3 + e2 * (2.0 / 15 + e2 * (2.0 / 35 + e2 * (2.0 / 63))));
  return (a + b) * 0.5 * (1 - s);
}

// With r = (a-b)/b the derivative is the sum of (-r)^k/(k+2).
double dlhmean(double a, double b) {
  double d = a - b;
  if (!near_equal(a, b)) return (d - (std::log(a) - std::log(b)) * b) * b / (d * d);
  double r = d / b, s = 0;
  for (int k = 12; k >= 0; --k) s = 1.0 / (k + 2) - r * s;
  return s;
}

void bernoulli_d0(double x, double* f) { *f = x / (std::exp(x) - 1); }

void bernoulli_d1(double x, double* f) {
  double g = std::exp(x);
  *f = ((g - 1) - x * g) / ((g - 1) * (g - 1));
}

void bernoulli_d2(double x, double* f) {
  double g = std::exp(x), l = g - 1;
  *f = (x * g + x - 2 * g + 2) * g / (l * l * l);
}

static double power_series(const double* c, int n, double x) {
  double s = 0, xk = 1;
  for (int k = 0; k < n; ++k) {
    s += c[k] * xk;
    xk *= x;
  }
  return s;
}

// Above this |x| the exponential of -|x| is the whole story.
static const double bernoulli_far = 36.05;

void bernoulli_pm(double x, double* bp, double* bm, double* dbp, double* dbm) {
  double b = std::fabs(x), B, dB;
  if (b < 0.1) {
    B = power_series(bernoulli_d0_taylor, 11, b);
    dB = power_series(bernoulli_d1_taylor, 10, b);
  } else if (b < bernoulli_far) {
    double g = std::exp(b), l = g - 1;
    B = b * (1 / l);
    dB = (l - g * b) * (1 / l) * (1 / l);
  } else {
    double g = std::exp(-b);
    B = g * b;
    dB = g - g * b;
  }
  // B(-b) = B(b) + b and B'(-b) = -1 - B'(b).
  double Bneg = B + b, dBneg = -1 - dB;
  if (x >= 0) {
    *bp = B, *bm = Bneg, *dbp = dB, *dbm = dBneg;
  } else {
    *bp = Bneg, *bm = B, *dbp = dBneg, *dbm = dB;
  }
}

void dbernoulli(double x, double* f, double* df) {
  double b = std::fabs(x), d1, d2;
  if (b < 0.5) {
    d1 = power_series(bernoulli_d1_taylor, 10, b);
    d2 = power_series(bernoulli_d2_taylor, 9, b);
  } else if (b < bernoulli_far) {
    double g = std::exp(b), l = g - 1, o = 1 / l;
    d1 = o * o * (l - b * g);
    d2 = (b * g + b - 2 * l) * g * o * o * o;
  } else {
    double g = std::exp(-b);
    d1 = (1 - b) * g;
    d2 = (b - 2) * g;
  }
  *f = x >= 0 ? d1 : -1 - d1;
  *df = d2;
}

// y = B(-x)^p - B(x)^q and its derivative in x.
static void bb(double p, double q, double x, double* y, double* dy) {
  double v, u, dv, du;
  bernoulli_pm(x, &v, &u, &dv, &du);
  *y = std::pow(u, p) - std::pow(v, q);
  *dy = -(std::pow(u, p - 1) * p * du + std::pow(v, q - 1) * q * dv);
}

void dbb(double p, double q, double x, double* f, double* df) {
  double y, dy, d2;
  bb(p, q, x, &y, &dy);
  dbernoulli(y, f, &d2);
  *df = dy * d2;
}

void atanb(double p, double q, double x, double* f, double* df) {
  double y, dy;
  bb(p, q, x, &y, &dy);
  *f = std::atan(y) / pi - 0.5;
  *df = dy / ((y * y + 1) * pi);
}

typedef void (*bfunc)(double, double, double, double*, double*);

// Newton's method on fn(p, q, x) = y from x0.
static void invert(bfunc fn, double p, double q, double y, double x0, double* x, double* dx) {
  STDSYS_ASSERT(y < 0 && y > -1.0, "arg<0&&arg>-1.0");
  double f, df;
  int i = 1;
  fn(p, q, x0, &f, &df);
  double c = (f - y) / df;
  double xi = x0 - c;
  while (std::fabs(c) > 1e-11) {
    ++i;
    STDSYS_ASSERT(i < 100, "i<100");
    fn(p, q, xi, &f, &df);
    c = (f - y) / df;
    xi -= c;
  }
  *x = xi;
  *dx = 1 / df;
}

void idbb(double p, double q, double y, double x0, double* x, double* dx) {
  invert(dbb, p, q, y, x0, x, dx);
}

void iatanb(double p, double q, double y, double x0, double* x, double* dx) {
  invert(atanb, p, q, y, x0, x, dx);
}

void brooks_corey(double a, double lambda, double x, double* f, double* df) {
  double s = x / a;
  if (s < 1) {
    *f = 1;
    *df = 0;
  } else if (s < bck_eps1) {
    double d = s - 1;
    double b = 1 / (d * bck_b * d + 1);
    double g = b * bck_c + bck_a;
    *f = std::pow(g, lambda);
    *df = *f * (lambda * (d * bck_d * b * b)) / (g * a);
  } else {
    *f = std::pow(s, -lambda);
    *df = -lambda * (*f) / (s * a);
  }
}
