// The values of the side files (.var, .mtr, .pbc) as every version reads
// them: through the one strict field reader, each refusal naming the file
// and the line and throwing 1, so that a side file the run cannot use ends
// the run as the main file's refusal does.
#include "qembra/qembra_ns.h"
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_IO_SIDEFIELDS_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_IO_SIDEFIELDS_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_IO_SIDEFIELDS_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_IO_SIDEFIELDS_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_IO_SIDEFIELDS_H
#else
#define QEMBRA143_IO_SIDEFIELDS_H
#endif

#include "qembra/io/inputline.h"

#include <cstdio>

namespace QEMBRA_NS {
namespace ioutil {

// A count line at p (as readnumberline finds it): the one integer it holds,
// the number of `what` ("point pairs"); a negative count is an input error
// (throw 1).
int readsidecount(inputline &line, char *p, const char *filename,
                  const char *what);

// The number of points a side file's header declares (on the line read
// last), held against the points the file gives values to: another number
// prints "Error:  Line <n> of file <file> declares <declared> points; the
// input has <points>, one line of values each." and throws 1.
void holdpointcount(inputline &line, const char *filename, long long declared,
                    int points);

// One constraint line of a .var file: an index, then n values, integers
// where `integral[k]`; a missing one prints "Error:  <kind> <number> has
// no <names[k]>." and the line it stands on, and throws 1.
void readconstraint(inputline &line, FILE *infile, const char *filename,
                    double *dest, int n, const bool *integral, const char *kind,
                    int number, const char *const *names);

// One point's line of a .mtr file: m reals and nothing else; a missing
// one prints "Error:  Metric <number> is missing value #<k> in <file>."
// and the line, and throws 1.
void readmetricline(inputline &line, FILE *infile, const char *filename,
                    double *dest, int m, int number);

// One periodic group's facet markers, its matrix (16 reals row by row from
// the "[" line on; lines before the "[" line are passed over, the field the
// "[" begins is stepped over, and a closing "]" may end the matrix) and its
// count of point pairs. A group cut short is refused naming the group.
void readpbcmarkers(inputline &line, FILE *infile, const char *filename,
                    int group, int *marker1, int *marker2);
void readpbcmatrix(inputline &line, FILE *infile, const char *filename,
                   int group, double (*matrix)[4]);
// `count` pairs of two point indices each, no index column.
void readpbcpairs(inputline &line, FILE *infile, const char *filename,
                  int count, int *pairs);

// After the last item of a side file: a further data line is refused
// ("Unexpected data ... declares fewer items.") and throws 1.
void endsidefile(inputline &line, FILE *infile, const char *filename);

}  // namespace ioutil
}  // namespace QEMBRA_NS

#endif
