// Robust geometric predicates of the generator (every version): exact arithmetic on
// floating-point expansions and the adaptive orientation, in-circle and
// in-sphere tests.
//
// Every predicate returns a double whose sign is the exact sign of its
// determinant, as long as no intermediate value overflows or underflows.
//
// An expansion is an array of doubles, least significant component first,
// whose exact value is the sum of its components; the caller owns the arrays
// and keeps their lengths. Points are arrays of doubles (x, y[, z]) that are
// only read.
#include "qembra/qembra_ns.h"
// One guard per version: several versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_PREDICATES_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_PREDICATES_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_PREDICATES_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_PREDICATES_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_PREDICATES_H
#else
#define QEMBRA143_PREDICATES_H
#endif

namespace QEMBRA_NS {

// The arithmetic constants of IEEE doubles: the machine epsilon (2^-53),
// the splitter (2^27 + 1) and the error bounds of the filters. They are
// fixed at compile time, so a predicate is right whether or not exactinit()
// has run.
inline constexpr double epsilon = 0x1p-53;
inline constexpr double splitter = 0x1p27 + 1.0;
inline constexpr double resulterrbound = (3.0 + 8.0 * epsilon) * epsilon;
inline constexpr double ccwerrboundA = (3.0 + 16.0 * epsilon) * epsilon;
inline constexpr double ccwerrboundB = (2.0 + 12.0 * epsilon) * epsilon;
inline constexpr double ccwerrboundC = (9.0 + 64.0 * epsilon) * epsilon * epsilon;
inline constexpr double o3derrboundA = (7.0 + 56.0 * epsilon) * epsilon;
inline constexpr double o3derrboundB = (3.0 + 28.0 * epsilon) * epsilon;
inline constexpr double o3derrboundC = (26.0 + 288.0 * epsilon) * epsilon * epsilon;
inline constexpr double iccerrboundA = (10.0 + 96.0 * epsilon) * epsilon;
inline constexpr double iccerrboundB = (4.0 + 48.0 * epsilon) * epsilon;
inline constexpr double iccerrboundC = (44.0 + 576.0 * epsilon) * epsilon * epsilon;
inline constexpr double isperrboundA = (16.0 + 224.0 * epsilon) * epsilon;
inline constexpr double isperrboundB = (5.0 + 72.0 * epsilon) * epsilon;
inline constexpr double isperrboundC = (71.0 + 1408.0 * epsilon) * epsilon * epsilon;

// Measures the double arithmetic and returns the machine epsilon it finds
// (2^-53 on IEEE doubles, the value of `epsilon`). Kept for callers that
// start with it; the predicates need no initialisation.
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

}  // namespace QEMBRA_NS

#endif
