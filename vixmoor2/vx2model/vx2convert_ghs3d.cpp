// The ghs3d surface converter: .points and .faces become the generator's
// .node and .smesh files, line by line.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qembra142/qembraio.h"
#include "vx2model/vx2convert.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"

using vx2convert::file;

namespace {

// The fields of a line split at blanks, commas and tabs.
std::vector<std::string> fields(const char* line) { return vx2names::fields(line, " ,\t\r\n"); }

// The next line that is not empty; null at the end of the file.
char* nextline(char* buf, FILE* f) {
  qembra_142::qembraio io;
  return io.readline(buf, f, nullptr);
}

long readcount(const std::string& s) { return std::strtol(s.c_str(), nullptr, 0); }

void comments(FILE* f, const std::string& path) {
  std::fprintf(f, "# %s\n", path.c_str());
  std::fprintf(f, "\n# Qembra input file\n");
  std::fprintf(f, "# Converted by Vixmoor: conv_ghs3d().\n");
  std::fputs(vx2convert::kAuthorLine, f);
}

// The count on the first line. No line prints "Error:  No number of <what>
// from input file."; a count below 1 prints "Error:  <what> = <count>.".
bool firstcount(FILE* in, const char* what, long& count) {
  char buf[qembra_142::QEMBRA_INPUTLINESIZE];
  char* line = nextline(buf, in);
  if (line == nullptr) {
    vx2printf("Error:  No number of %s from input file.\n", what);
    return false;
  }
  std::vector<std::string> f = fields(line);
  count = f.empty() ? 0 : readcount(f[0]);
  if (count < 1) {
    vx2printf("Error:  %s = %d.\n", what, (int)count);
    return false;
  }
  return true;
}

bool writenodes(FILE* in, FILE* out, const std::string& pointsname) {
  long count = 0;
  if (!firstcount(in, "nodes", count)) return false;
  std::fprintf(out, "\n# node section.\n");
  std::fprintf(out, "%d  3  0  1\n", (int)count);
  char buf[qembra_142::QEMBRA_INPUTLINESIZE];
  for (long i = 0; i < count; i++) {
    char* line = nextline(buf, in);
    std::vector<std::string> f = line != nullptr ? fields(line) : std::vector<std::string>();
    if (f.size() < 3) {
      vx2printf("Error:  Point %d has no three coordinates in %s.\n", (int)i + 1, pointsname.c_str());
      return false;
    }
    int marker = f.size() > 3 ? (int)std::strtol(f[3].c_str(), nullptr, 10) : 0;
    std::fprintf(out, "%4d  %.17g  %.17g  %.17g  %d\n", (int)i + 1, std::strtod(f[0].c_str(), nullptr),
                 std::strtod(f[1].c_str(), nullptr), std::strtod(f[2].c_str(), nullptr), marker);
  }
  vx2printf("  Writting %d nodes\n", (int)count);
  return true;
}

bool writefacets(FILE* in, FILE* out, const std::string& facesname) {
  long count = 0;
  if (!firstcount(in, "faces", count)) return false;
  std::fprintf(out, "\n# facet section.\n");
  std::fprintf(out, "%d  0\n", (int)count);
  char buf[qembra_142::QEMBRA_INPUTLINESIZE];
  for (long i = 0; i < count; i++) {
    char* line = nextline(buf, in);
    std::vector<std::string> f = line != nullptr ? fields(line) : std::vector<std::string>();
    long n = f.empty() ? 0 : std::strtol(f[0].c_str(), nullptr, 10);
    if (n < 1 || (long)f.size() < n + 1) {
      vx2printf("Error:  Face %d is incomplete in %s.\n", (int)i + 1, facesname.c_str());
      return false;
    }
    std::fprintf(out, "%d  ", (int)n);
    for (long k = 1; k <= n; k++) std::fprintf(out, "%4d  ", (int)std::strtol(f[k].c_str(), nullptr, 10));
    int marker = (long)f.size() > n + 1 ? (int)std::strtol(f[n + 1].c_str(), nullptr, 10) : 0;
    std::fprintf(out, "%d  # %d\n", marker, (int)i + 1);
  }
  vx2printf("  Writting %d faces\n", (int)count);
  std::fprintf(out, "\n# hole section.\n0\n");
  std::fprintf(out, "\n# region section.\n0\n");
  return true;
}

}  // namespace

bool vixmoor2::conv_ghs3d(const char* name) {
  std::string base = vx2names::copyname(name);
  vx2names::cutsuffix(base, ".faces");
  std::string points = base + ".points", node = base + ".node";
  file in = vx2convert::openin(points, "Error:  Fail to open file %s\n");
  if (!in) return false;
  vx2printf("Open file %s.\n", points.c_str());
  file out = vx2convert::openout(node);
  if (!out) return false;
  vx2printf("Open file %s.\n", node.c_str());
  comments(out.get(), node);
  if (!writenodes(in.get(), out.get(), points) || !vx2convert::closeout(out)) return false;
  in.reset();
  std::string faces = base + ".faces", smesh = base + ".smesh";
  in = vx2convert::openin(faces, "Error:  Fail to open file %s\n");
  if (!in) return false;
  vx2printf("Open file %s.\n", faces.c_str());
  out = vx2convert::openout(smesh);
  if (!out) return false;
  vx2printf("Open file %s.\n", smesh.c_str());
  comments(out.get(), smesh);
  std::fprintf(out.get(), "\n# node section.\n");
  std::fprintf(out.get(), "0  3  0  1  # 0 mean nodes are stored in .node file\n");
  return writefacets(in.get(), out.get(), faces) && vx2convert::closeout(out);
}
