// The ghs3d volume mesh converter: a .noboite file becomes the generator's
// .1.ele and .1.node files. After the first three header integers the
// numbers are read as one stream across line ends.
#include <cstdlib>
#include <string>

#include "qembra142/qembraio.h"
#include "vx2model/vx2convert.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"

using vx2convert::file;

namespace {

// Numbers of a file read across line ends. A new line comes from the
// generator's numbered-line reader, which throws 1 when no line holding a
// number is left; a last line without a line break ends the data unread.
class numberstream {
public:
  numberstream(FILE* f, const std::string& name) : f_(f), name_(name) { buf_[0] = '\0'; }

  // The first line holding a number, or null; the stream goes on after the
  // numbers the caller takes from it (start).
  char* headerline() { return io_.readnumberline(buf_, f_, nullptr); }
  void start(char* rest) { pos_ = rest; }

  bool next(double& v) {
    if (!refill()) return false;
    v = std::strtod(pos_, nullptr);
    pos_ = io_.findnextnumber(pos_);
    return true;
  }

  bool next(int& v) {
    if (!refill()) return false;
    v = (int)std::strtol(pos_, nullptr, 10);
    pos_ = io_.findnextnumber(pos_);
    return true;
  }

  // The next number of a line (its end when none).
  char* skip(char* p) { return io_.findnextnumber(p); }

private:
  bool refill() {
    while (*pos_ == '\0') {
      pos_ = io_.readnumberline(buf_, f_, name_.c_str());
      if (std::feof(f_)) return false;
    }
    return true;
  }

  qembra_142::qembraio io_;  // only its line scanners are used
  FILE* f_;
  std::string name_;
  char buf_[qembra_142::QEMBRA_INPUTLINESIZE];
  char* pos_ = buf_;
};

void trailer(FILE* f, const std::string& path) {
  std::fprintf(f, "# %s\n", path.c_str());
  std::fprintf(f, "# Converted by Vixmoor: conv_ghs3dmesh().\n");
  std::fputs(vx2convert::kAuthorLine, f);
}

struct header {
  int ele = 0, node = 0, fixed = 0;
};

// The first line holding a number gives the three counts.
bool readheader(numberstream& s, header& h) {
  char* p = s.headerline();
  if (p == nullptr) {
    vx2printf("Error in reading header:  No number of elements.\n");
    return false;
  }
  int* v[3] = {&h.ele, &h.node, &h.fixed};
  for (int i = 0; i < 3; i++) {
    if (i > 0) p = s.skip(p);
    *v[i] = *p != '\0' ? (int)std::strtol(p, nullptr, 10) : 0;
  }
  if (h.ele < 1) {
    vx2printf("Error in reading header:  ele = %d.\n", h.ele);
    return false;
  }
  if (h.node < 1) {
    vx2printf("Error in reading header:  node = %d.\n", h.node);
    return false;
  }
  if (h.fixed < 1) vx2printf("Warning in reading header:  fixed-node = %d.\n", h.fixed);
  s.start(s.skip(p));
  for (int i = 0; i < 14; i++) {
    int unused;
    if (!s.next(unused)) {
      vx2printf("Error in reading header:  %d integer of 14 are missing.\n", 14 - i);
      return false;
    }
  }
  return true;
}

bool writeelements(numberstream& s, const header& h, const std::string& path) {
  file out = vx2convert::openout(path);
  if (!out) return false;
  vx2printf("Open file %s.\n", path.c_str());
  std::fprintf(out.get(), "%d  4  0\n", h.ele);
  for (int i = 0; i < h.ele; i++) {
    int c[4];
    for (int k = 0; k < 4; k++) {
      if (!s.next(c[k])) {
        vx2printf("Error in reading elements:  %d tets are missing.\n", h.ele - i);
        return false;
      }
    }
    std::fprintf(out.get(), "%d  %4d %4d %4d %4d\n", i + 1, c[0], c[1], c[2], c[3]);
  }
  trailer(out.get(), path);
  if (!vx2convert::closeout(out)) return false;
  vx2printf("  %d tets.\n", h.ele);
  return true;
}

bool writenodes(numberstream& s, const header& h, const std::string& path) {
  file out = vx2convert::openout(path);
  if (!out) return false;
  vx2printf("Open file %s.\n", path.c_str());
  std::fprintf(out.get(), "%d  3  0  0\n", h.node);
  for (int i = 0; i < h.node; i++) {
    double x[3];
    for (int k = 0; k < 3; k++) {
      if (!s.next(x[k])) {
        vx2printf("Error in reading nodes:  %d nodes are missing.\n", h.node - i);
        return false;
      }
    }
    std::fprintf(out.get(), "%d  %16.12g %16.12g %16.12g\n", i + 1, x[0], x[1], x[2]);
  }
  trailer(out.get(), path);
  if (!vx2convert::closeout(out)) return false;
  vx2printf("  %d nodes.\n", h.node);
  return true;
}

}  // namespace

bool vixmoor2::conv_ghs3dmesh(const char* name) {
  std::string base = vx2names::copyname(name);
  vx2names::cutsuffix(base, ".noboite");
  std::string path = base + ".noboite";
  file in = vx2convert::openin(path, "Error:  Fail to open file %s\n");
  if (!in) return false;
  vx2printf("Open file %s.\n", path.c_str());
  return vx2_guard([&] {
    numberstream s(in.get(), path);
    header h;
    return readheader(s, h) && writeelements(s, h, base + ".1.ele") &&
           writenodes(s, h, base + ".1.node");
  });
}
