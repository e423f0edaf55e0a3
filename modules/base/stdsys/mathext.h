// Scalar functions for numerical code: polynomial coefficient conversions,
// means of two numbers with their derivatives, the Bernoulli function
// B(x) = x/(e^x - 1) with its first two derivatives evaluated stably for
// every x, two composite functions built on it with Newton inverses, and
// the regularised Brooks-Corey function.
//
// Coefficient arrays of length n: derivatives d[i] = p^(i)(0), Taylor
// coefficients t[i] = d[i]/i!, Horner coefficients h[0] = t[0],
// h[i] = t[i]/t[i-1].
//
// ld_init_mathext fills the Bernoulli tables; everything that evaluates B
// on them (dbernoulli, bernoulli_pm, dbb, atanb, their inverses) and
// brooks_corey needs it to have run.
#ifndef STDSYS_MATHEXT_H
#define STDSYS_MATHEXT_H

enum { n_bernoulli_derivs = 11 };
extern double bernoulli_derivs[12];
extern double bernoulli_d0_taylor[12];
extern double bernoulli_d1_taylor[12];
extern double bernoulli_d2_taylor[12];

extern double bck_eps1, bck_a, bck_b, bck_c, bck_d;

extern "C" int ld_init_mathext();

void taylor(int n, double* t, double x, double* out);
void horner(int n, double* h, double x, double* out);
void taylor2horner(int n, double* t, double* h);
void derivs2taylor(int n, double* d, double* t);
// Writes d from t (the first array is the output).
void taylor2derivs(int n, double* d, double* t);
void printcoeffs(int n, double* d, double* t, double* h);

double amean(double a, double b);
double damean(double a, double b);
double hmean(double a, double b);
double dhmean(double a, double b);
// The logarithmic mean a*b*(log a - log b)/(a - b) and its derivative in a;
// close to a = b from its series, so the quotient never cancels.
double lhmean(double a, double b);
double dlhmean(double a, double b);

// The plain formulas; undefined at x = 0.
void bernoulli_d0(double x, double* f);
void bernoulli_d1(double x, double* f);
void bernoulli_d2(double x, double* f);
// B'(x) and B''(x) for every x.
void dbernoulli(double x, double* f, double* df);
// B(x), B(-x), B'(x), B'(-x).
void bernoulli_pm(double x, double* bp, double* bm, double* dbp, double* dbm);

// B'(y) with y = B(-x)^p - B(x)^q, and its derivative in x.
void dbb(double p, double q, double x, double* f, double* df);
// Solves dbb(p, q, x) = y from x0 (-1 < y < 0); *dx is the inverse's derivative.
void idbb(double p, double q, double y, double x0, double* x, double* dx);
// atan(y)/pi - 1/2 with y as in dbb, and its derivative in x.
void atanb(double p, double q, double x, double* f, double* df);
void iatanb(double p, double q, double y, double x0, double* x, double* dx);

void brooks_corey(double a, double lambda, double x, double* f, double* df);

#endif
