// The ghs3d surface converter: .points and .faces become the generator's
// .node and .smesh files, line by line. Both outputs are written whole or
// not at all: every face index is checked against the points read.
#include <cstdlib>
#include <string>
#include <vector>

#include "vx2model/vx2convert.h"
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
bool firstcount(FILE* in, const char* what, long& count) {
  std::string line;
  if (!vx2convert::nextline(in, line)) {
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
    vx2printf("Error:  %s = %s is not a count.\n", what, first.c_str());
  return false;
}

bool writenodes(FILE* in, FILE* out, const std::string& pointsname, long& count) {
  if (!firstcount(in, "nodes", count)) return false;
  std::fprintf(out, "\n# node section.\n");
  std::fprintf(out, "%ld  3  0  1\n", count);
  std::string line;
  for (long i = 0; i < count; i++) {
    std::vector<std::string> f;
    if (vx2convert::nextline(in, line)) f = fields(line);
    int marker = 0;
    if (f.size() < 3 || (f.size() > 3 && !vx2convert::toint(f[3], marker))) {
      vx2printf("Error:  Point %ld has no three coordinates in %s.\n", i + 1, pointsname.c_str());
      return false;
    }
    std::fprintf(out, "%4ld  %.17g  %.17g  %.17g  %d\n", i + 1, std::strtod(f[0].c_str(), nullptr),
                 std::strtod(f[1].c_str(), nullptr), std::strtod(f[2].c_str(), nullptr), marker);
  }
  vx2printf("  Writting %ld nodes\n", count);
  return true;
}

// One face line: its corners (numbers of the points, from 1) and marker.
bool writeface(const std::vector<std::string>& f, long i, long points, FILE* out,
               const std::string& facesname) {
  int n = 0;
  if (f.empty() || !vx2convert::toint(f[0], n) || n < 1 || (long)f.size() < n + 1L) {
    vx2printf("Error:  Face %ld is incomplete in %s.\n", i + 1, facesname.c_str());
    return false;
  }
  std::vector<int> corner(n);
  for (int k = 0; k < n; k++) {
    if (!vx2convert::toint(f[k + 1], corner[k]) || corner[k] < 1 || corner[k] > points) {
      vx2printf("Error:  Face %ld has vertex %s, not one of the %ld points, in %s.\n", i + 1,
                f[k + 1].c_str(), points, facesname.c_str());
      return false;
    }
  }
  int marker = 0;
  if ((long)f.size() > n + 1L && !vx2convert::toint(f[n + 1], marker)) {
    vx2printf("Error:  Face %ld has marker %s in %s.\n", i + 1, f[n + 1].c_str(),
              facesname.c_str());
    return false;
  }
  std::fprintf(out, "%d  ", n);
  for (int c : corner) std::fprintf(out, "%4d  ", c);
  std::fprintf(out, "%d  # %ld\n", marker, i + 1);
  return true;
}

bool writefacets(FILE* in, FILE* out, const std::string& facesname, long points) {
  long count = 0;
  if (!firstcount(in, "faces", count)) return false;
  std::fprintf(out, "\n# facet section.\n");
  std::fprintf(out, "%ld  0\n", count);
  std::string line;
  for (long i = 0; i < count; i++) {
    std::vector<std::string> f;
    if (vx2convert::nextline(in, line)) f = fields(line);
    if (!writeface(f, i, points, out, facesname)) return false;
  }
  vx2printf("  Writting %ld faces\n", count);
  std::fprintf(out, "\n# hole section.\n0\n");
  std::fprintf(out, "\n# region section.\n0\n");
  return true;
}

}  // namespace

bool vixmoor2::conv_ghs3d(const char* name) {
  std::string base = vx2names::copyname(name);
  vx2names::cutsuffix(base, ".faces");
  std::string points = base + ".points", node = base + ".node";
  std::string faces = base + ".faces", smesh = base + ".smesh";
  file in = vx2convert::openin(points, "Error:  Fail to open file %s\n");
  if (!in) return false;
  vx2printf("Open file %s.\n", points.c_str());
  outfile nodeout, smeshout;
  if (!nodeout.open(node)) return false;
  vx2printf("Open file %s.\n", node.c_str());
  comments(nodeout.get(), node);
  long count = 0;
  if (!writenodes(in.get(), nodeout.get(), points, count)) return false;
  in = vx2convert::openin(faces, "Error:  Fail to open file %s\n");
  if (!in) return false;
  vx2printf("Open file %s.\n", faces.c_str());
  if (!smeshout.open(smesh)) return false;
  vx2printf("Open file %s.\n", smesh.c_str());
  comments(smeshout.get(), smesh);
  std::fprintf(smeshout.get(), "\n# node section.\n");
  std::fprintf(smeshout.get(), "0  3  0  1  # 0 mean nodes are stored in .node file\n");
  return writefacets(in.get(), smeshout.get(), faces, count) && nodeout.finish() &&
         smeshout.finish() && vx2query::commit_all({&nodeout, &smeshout});
}
