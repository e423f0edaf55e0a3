// The side files' lines through the strict field reader (io_sidefields.h).
#include "qembra/io/io_sidefields.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/linefields.h"

#include <cstring>
#include <string>

namespace QEMBRA_NS {
namespace ioutil {

namespace {

// Ends a refusal whose first line the caller has already printed. The thrown value is an int,
// which load_pbc catches to drop its groups before passing it on.
[[noreturn]] void refuseat(const linefields &f) {
  printf("  It stands on line %d in file %s.\n", f.linenumber(), f.filename());
  throw 1;
}

}  // namespace

// A count of 0 is returned like any other and the caller decides what it means: readvarsection
// leaves that section empty, load_pbc reports that there are no groups.
int readsidecount(inputline &line, char *p, const char *filename,
                  const char *what) {
  linefields f(line, p);
  int count = 0;
  f.integer(&count);
  f.end((std::string("the number of ") + what).c_str());
  refusenegative(count, what, filename);
  return count;
}

void holdpointcount(inputline &line, const char *filename, long long declared,
                    int points) {
  // Too many is refused as well as too few: 8 declared for 10 points fails, and so does 12.
  // load_mtr calls this before it allocates the metric list.
  if (declared == points) return;
  printf("Error:  Line %d of file %s declares %lld points; the input has %d, "
         "one line of values each.\n", line.number(), filename, declared, points);
  throw 1;
}

void readconstraint(inputline &line, FILE *infile, const char *filename,
                    double *dest, int n, const bool *integral, const char *kind,
                    int number, const char *const *names) {
  linefields f(line, readvalueline(line, infile, filename));
  // The index only takes up its column; messages use `number`, which the caller counts from the
  // line's position.
  readitemindex(f);
  for (int k = 0; k < n; k++) {
    int v = 0;
    // The list holds doubles, so an integer column is read into v and widened below. For a facet
    // constraint, k = 0 takes the marker through v and k = 1 reads the area bound straight into
    // dest[1].
    bool got = integral[k] ? f.integer(&v) : f.real(&dest[k]);
    if (!got) {
      printf("Error:  %s %d has no %s.\n", kind, number, names[k]);
      refuseat(f);
    }
    if (integral[k]) dest[k] = v;
  }
  f.end("an index and the constraint's values");
}

void readmetricline(inputline &line, FILE *infile, const char *filename,
                    double *dest, int m, int number) {
  linefields f(line, readvalueline(line, infile, filename));
  for (int k = 0; k < m; k++) {
    if (f.real(&dest[k])) continue;
    printf("Error:  Metric %d is missing value #%d in %s.\n", number, k + 1,
           filename);
    refuseat(f);
  }
  f.end("the point's metric values");
}

void readpbcmarkers(inputline &line, FILE *infile, const char *filename,
                    int group, int *marker1, int *marker2) {
  linefields f(line, readvalueline(line, infile, filename));
  if (!f.integer(marker1) || !f.integer(marker2)) {
    printf("Error:  Periodic group %d has not its two facet markers.\n", group);
    refuseat(f);
  }
  f.end("the group's two facet markers");
}

namespace {

// A closing bracket that a writer glued to the last value ("0 0 0 1]") is
// set apart from it; true when the line at p closes the matrix so.
bool unglueclosing(char *p) {
  char *b = std::strchr(p, ']');
  char *comment = std::strchr(p, '#');
  // The test for b == p must come before b[-1], which would otherwise read in front of the text. A
  // bracket behind a '#' belongs to the comment and closes nothing.
  if (b == nullptr || b == p || (comment != nullptr && comment < b) ||
      isvalueend(b[-1], true)) {
    return false;
  }
  *b = ' ';
  return true;
}

}  // namespace

void readpbcmatrix(inputline &line, FILE *infile, const char *filename,
                   int group, double (*matrix)[4]) {
  char *p = nullptr;
  while ((p = readline(line, infile, nullptr)) != nullptr && *p != '[') {
  }
  if (p == nullptr) {
    printf("Error:  Periodic group %d in file %s has no matrix; the file ends "
           "before a line that begins with \"[\".\n", group, filename);
    throw 1;
  }
  while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') p++;
  bool closed = unglueclosing(p);
  linefields f(line, p);
  for (int k = 0; k < 16; k++) {
    while (!f.more()) {
      // Values may run over several lines, but not past a glued bracket. If that bracket comes
      // after 12 values, k = 12 stops here instead of taking the group's pair count as a matrix
      // value.
      if (closed) {
        printf("Error:  The matrix of periodic group %d closes on line %d in "
               "file %s before its 16 values.\n", group, f.linenumber(), filename);
        throw 1;
      }
      f.nextline(infile);
      closed = unglueclosing(line.data());
    }
    // Row by row: k = 6 fills matrix[1][2].
    f.real(&matrix[k / 4][k % 4]);
  }
  // The bracket that closes the matrix, where a writer puts one there.
  f.mark(']');
  f.end("the matrix's values");
}

void readpbcpairs(inputline &line, FILE *infile, const char *filename,
                  int count, int *pairs) {
  for (int i = 0; i < count; i++) {
    linefields f(line, readvalueline(line, infile, filename));
    for (int k = 0; k < 2; k++) {
      // Pair i fills slots 2i and 2i + 1, so the caller provides 2 * count ints.
      if (f.integer(&pairs[2 * i + k])) continue;
      printf("Error:  Point pair %d has not its two point indices.\n", i + 1);
      refuseat(f);
    }
    f.end("a pair of point indices");
  }
}

void endsidefile(inputline &line, FILE *infile, const char *filename) {
  // load_pbc calls this inside its try block, so a surplus line also drops the groups already
  // read.
  if (!refusetrailingvalues(line, infile, filename)) throw 1;
}

}  // namespace ioutil
}  // namespace QEMBRA_NS
