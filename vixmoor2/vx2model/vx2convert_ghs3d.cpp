// The ghs3d surface converter: .points and .faces become the generator's
// .node and .smesh files. Both inputs are read and checked whole (every face
// index against the points read) before an output is opened, and both
// outputs are written whole or not at all.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "vx2model/vx2convert.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"
#include "vx2model/vx2writefile.h"

using vx2convert::file;
using vx2query::outfile;

namespace {

// The fields of a line split at blanks, commas and tabs.
std::vector<std::string> fields(const std::string& line) {
  return vx2names::fields(line.c_str(), " ,\t\r\n");
}

void comments(FILE* f, const std::string& path) {
  std::fprintf(f, "# %s\n", path.c_str());
  std::fprintf(f, "\n# Qembra input file\n");
  std::fprintf(f, "# Converted by Vixmoor: conv_ghs3d().\n");
  std::fputs(vx2convert::kAuthorLine, f);
}

// The count on the first line. No line prints "Error:  No number of <what>
// from input file."; a count below 1 prints "Error:  <what> = <count>.";
// one that is no decimal integer or beyond int range is refused too.
bool firstcount(vx2convert::input& in, const char* what, long& count) {
  std::string line;
  if (!in.nextline(line)) {
    vx2printf("Error:  No number of %s from input file.\n", what);
    return false;
  }
  std::vector<std::string> f = fields(line);
  std::string first = f.empty() ? "" : f[0];
  long long n = 0;
  if (vx2convert::tocount(first, n)) {
    count = (long)n;
    return true;
  }
  int small = 0;
  if (vx2convert::toint(first, small))
    vx2printf("Error:  %s = %d.\n", what, small);
  else
    vx2printf("Error:  %s = %s is not a count on line %ld in file %s.\n", what, first.c_str(),
              in.line(), in.path().c_str());
  return false;
}

// A count shorter than the data would drop the rest without a word: a line
// after the last one counted is refused.
bool nothingmore(vx2convert::input& in, long count, const char* what) {
  std::string line;
  if (!in.nextline(line)) return true;
  vx2printf("Error:  %s holds more than the %ld %s its first line counts: line %ld is one "
            "more.\n", in.path().c_str(), count, what, in.line());
  return false;
}

// Refuses a field that is no integer, naming it, the line and the file.
bool intfield(const vx2convert::input& in, const std::string& field, int& value) {
  if (vx2convert::toint(field, value)) return true;
  vx2printf("Error:  Invalid number \"%s\" on line %ld in file %s.\n", field.c_str(), in.line(),
            in.path().c_str());
  return false;
}

// The surface as read: every point and face, checked before any output is
// opened, so that a refused input announces no output.
struct surface {
  std::vector<double> xyz;  // three a point
  std::vector<int> pointmarks;
  std::vector<int> corners;  // of every face, one face after the other
  std::vector<int> sizes, facemarks;
  long points() const { return (long)pointmarks.size(); }
};

// One point line: x, y, z and an optional marker. Commas separate fields
// in this format, so a decimal comma shows as fields beyond the four.
bool readpoint(vx2convert::input& in, const std::vector<std::string>& f, long i, surface& s) {
  if (f.size() < 3 || f.size() > 4) {
    vx2printf("Error:  Point %ld on line %ld in file %s has %zu fields; a point line holds x, "
              "y, z and an optional marker%s.\n", i + 1, in.line(), in.path().c_str(), f.size(),
              f.size() > 4 ? " (a decimal comma splits a number in two)" : "");
    return false;
  }
  double x[3];
  for (int k = 0; k < 3; k++)
    if (!vx2convert::toreal(f[k], x[k]) || !std::isfinite(x[k])) {
      vx2printf("Error:  Invalid number \"%s\" on line %ld in file %s.\n", f[k].c_str(),
                in.line(), in.path().c_str());
      return false;
    }
  int marker = 0;
  if (f.size() == 4 && !intfield(in, f[3], marker)) return false;
  if (!vx2_point_in_range(x, (int)(i + 1))) {
    vx2printf("  on line %ld in file %s.\n", in.line(), in.path().c_str());
    return false;
  }
  s.xyz.insert(s.xyz.end(), x, x + 3);
  s.pointmarks.push_back(marker);
  return true;
}

bool readnodes(vx2convert::input& in, surface& s) {
  long count = 0;
  if (!firstcount(in, "nodes", count)) return false;
  std::string line;
  for (long i = 0; i < count; i++) {
    if (!in.nextline(line)) {
      vx2printf("Error:  %s ends after %ld of its %ld points.\n", in.path().c_str(), i, count);
      return false;
    }
    if (!readpoint(in, fields(line), i, s)) return false;
  }
  return nothingmore(in, count, "points");
}

// One face line: its corner count, corners (numbers of the points, from 1)
// and marker; further integers on the line are not used.
bool readface(vx2convert::input& in, const std::vector<std::string>& f, long i, surface& s) {
  for (const std::string& field : f) {
    int unused;
    if (!intfield(in, field, unused)) return false;
  }
  int n = 0;
  if (f.empty() || !vx2convert::toint(f[0], n) || n < 1 || (long)f.size() < n + 1L) {
    vx2printf("Error:  Face %ld on line %ld is incomplete in %s.\n", i + 1, in.line(),
              in.path().c_str());
    return false;
  }
  for (int k = 0; k < n; k++) {
    int c = 0;
    if (!vx2convert::toint(f[k + 1], c) || c < 1 || c > s.points()) {
      vx2printf("Error:  Face %ld on line %ld has vertex %s, not one of the %ld points, in %s.\n",
                i + 1, in.line(), f[k + 1].c_str(), s.points(), in.path().c_str());
      return false;
    }
    s.corners.push_back(c);
  }
  int marker = 0;
  if ((long)f.size() > n + 1L) vx2convert::toint(f[n + 1], marker);
  s.sizes.push_back(n);
  s.facemarks.push_back(marker);
  return true;
}

bool readfaces(vx2convert::input& in, surface& s) {
  long count = 0;
  if (!firstcount(in, "faces", count)) return false;
  std::string line;
  for (long i = 0; i < count; i++) {
    if (!in.nextline(line)) {
      vx2printf("Error:  Face %ld is incomplete in %s: the file ends after %ld of its %ld "
                "faces.\n", i + 1, in.path().c_str(), i, count);
      return false;
    }
    if (!readface(in, fields(line), i, s)) return false;
  }
  return nothingmore(in, count, "faces");
}

// Opens one input, says so, and reads it whole.
bool readinput(const std::string& path, surface& s, bool (*read)(vx2convert::input&, surface&)) {
  if (!vx2_input_usable(path, true)) return false;  // an empty one is said below
  file f = vx2convert::openin(path, "Error:  Fail to open file %s\n");
  if (!f) return false;
  vx2printf("Open file %s.\n", path.c_str());
  vx2convert::input in(f.get(), path);
  return vx2_guard([&] { return read(in, s); });
}

void writenodes(FILE* out, const surface& s) {
  std::fprintf(out, "\n# node section.\n");
  std::fprintf(out, "%ld  3  0  1\n", s.points());
  for (long i = 0; i < s.points(); i++)
    std::fprintf(out, "%4ld  %.17g  %.17g  %.17g  %d\n", i + 1, s.xyz[3 * i], s.xyz[3 * i + 1],
                 s.xyz[3 * i + 2], s.pointmarks[i]);
}

void writefacets(FILE* out, const surface& s) {
  std::fprintf(out, "\n# node section.\n");
  std::fprintf(out, "0  3  0  1  # 0 mean nodes are stored in .node file\n");
  std::fprintf(out, "\n# facet section.\n");
  std::fprintf(out, "%zu  0\n", s.sizes.size());
  size_t at = 0;
  for (size_t i = 0; i < s.sizes.size(); i++) {
    std::fprintf(out, "%d  ", s.sizes[i]);
    for (int k = 0; k < s.sizes[i]; k++) std::fprintf(out, "%4d  ", s.corners[at++]);
    std::fprintf(out, "%d  # %zu\n", s.facemarks[i], i + 1);
  }
  std::fprintf(out, "\n# hole section.\n0\n");
  std::fprintf(out, "\n# region section.\n0\n");
}

}  // namespace

bool vixmoor2::conv_ghs3d(const char* name) {
  std::string base = vx2names::copyname(name);
  vx2names::cutsuffix(base, ".faces");
  std::string node = base + ".node", smesh = base + ".smesh";
  surface s;
  if (!readinput(base + ".points", s, readnodes) || !readinput(base + ".faces", s, readfaces))
    return false;
  // Both refusals are decided before either output is announced.
  outfile nodeout, smeshout;
  if (!nodeout.open(node) || !smeshout.open(smesh)) return false;
  vx2printf("Open file %s.\n", node.c_str());
  comments(nodeout.get(), node);
  writenodes(nodeout.get(), s);
  vx2printf("  Writting %ld nodes\n", s.points());
  vx2printf("Open file %s.\n", smesh.c_str());
  comments(smeshout.get(), smesh);
  writefacets(smeshout.get(), s);
  vx2printf("  Writting %zu faces\n", s.sizes.size());
  return nodeout.finish() && smeshout.finish() && vx2query::commit_all({&nodeout, &smeshout});
}
