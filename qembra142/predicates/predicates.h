// Robust geometric predicates of the 1.4.2 generator: exact arithmetic on
// floating-point expansions and the adaptive orientation, in-circle and
// in-sphere tests.
//
// Every predicate returns a double whose sign is the exact sign of its
// determinant, as long as no intermediate value overflows or underflows.
// exactinit() must have run once before the first predicate call.
//
// An expansion is an array of doubles, least significant component first,
// whose exact value is the sum of its components; the caller owns the arrays
// and keeps their lengths. Points are arrays of doubles (x, y[, z]) that are
// only read.
#ifndef QEMBRA142_PREDICATES_H
#define QEMBRA142_PREDICATES_H

namespace qembra_142 {

// Constants set by exactinit() and only read afterwards.
extern double epsilon;
extern double splitter;
extern double resulterrbound;
extern double ccwerrboundA, ccwerrboundB, ccwerrboundC;
extern double o3derrboundA, o3derrboundB, o3derrboundC;
extern double iccerrboundA, iccerrboundB, iccerrboundC;
extern double isperrboundA, isperrboundB, isperrboundC;

// Measures the double arithmetic, sets the splitter and the error bounds and
// returns the machine epsilon (2^-53 on IEEE doubles).
double exactinit();

// Expansion routines. e and f are inputs of lengths elen and flen, h is the
// output; each returns the output length.
int grow_expansion(int elen, const double* e, double b, double* h);
int grow_expansion_zeroelim(int elen, const double* e, double b, double* h);
int expansion_sum(int elen, const double* e, int flen, const double* f, double* h);
int expansion_sum_zeroelim1(int elen, const double* e, int flen, const double* f, double* h);
int expansion_sum_zeroelim2(int elen, const double* e, int flen, const double* f, double* h);
int fast_expansion_sum(int elen, const double* e, int flen, const double* f, double* h);
int fast_expansion_sum_zeroelim(int elen, const double* e, int flen, const double* f,
                                double* h);
int linear_expansion_sum(int elen, const double* e, int flen, const double* f, double* h);
int linear_expansion_sum_zeroelim(int elen, const double* e, int flen, const double* f,
                                  double* h);
int scale_expansion(int elen, const double* e, double b, double* h);
int scale_expansion_zeroelim(int elen, const double* e, double b, double* h);
int compress(int elen, const double* e, double* h);
double estimate(int elen, const double* e);

// Orientation in the plane: positive when pa, pb, pc are counterclockwise.
double orient2dfast(const double* pa, const double* pb, const double* pc);
double orient2dexact(const double* pa, const double* pb, const double* pc);
double orient2dslow(const double* pa, const double* pb, const double* pc);
double orient2dadapt(const double* pa, const double* pb, const double* pc, double detsum);
double orient2d(const double* pa, const double* pb, const double* pc);

// Orientation in space: positive when pd lies below the plane through pa, pb,
// pc (the side opposite to where they appear counterclockwise).
double orient3dfast(const double* pa, const double* pb, const double* pc, const double* pd);
double orient3dexact(const double* pa, const double* pb, const double* pc, const double* pd);
double orient3dslow(const double* pa, const double* pb, const double* pc, const double* pd);
double orient3dadapt(const double* pa, const double* pb, const double* pc, const double* pd,
                     double permanent);
double orient3d(const double* pa, const double* pb, const double* pc, const double* pd);

// In-circle: positive when pd lies inside the circle through pa, pb, pc given
// counterclockwise (the sign turns over for clockwise order).
double incirclefast(const double* pa, const double* pb, const double* pc, const double* pd);
double incircleexact(const double* pa, const double* pb, const double* pc, const double* pd);
double incircleslow(const double* pa, const double* pb, const double* pc, const double* pd);
double incircleadapt(const double* pa, const double* pb, const double* pc, const double* pd,
                     double permanent);
double incircle(const double* pa, const double* pb, const double* pc, const double* pd);

// In-sphere: positive when pe lies inside the sphere through pa, pb, pc, pd
// with orient3d(pa, pb, pc, pd) > 0 (the sign turns over for negative order).
double inspherefast(const double* pa, const double* pb, const double* pc, const double* pd,
                    const double* pe);
double insphereexact(const double* pa, const double* pb, const double* pc, const double* pd,
                     const double* pe);
double insphereslow(const double* pa, const double* pb, const double* pc, const double* pd,
                    const double* pe);
double insphereadapt(const double* pa, const double* pb, const double* pc, const double* pd,
                     const double* pe, double permanent);
double insphere(const double* pa, const double* pb, const double* pc, const double* pd,
                const double* pe);

}  // namespace qembra_142

#endif
