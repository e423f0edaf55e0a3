// The GiD converter: the Coordinates and Elements blocks of a GiD mesh file
// become a generator .smesh file, in the order the blocks appear.
#include <cstdlib>
#include <string>
#include <strings.h>

#include "qembra/qembraio.h"
#include "qembra/io/inputline.h"
#include "vx2model/vx2convert.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"
#include "vx2model/vx2writefile.h"

using qembra_142::qembraio;
using vx2convert::file;

namespace {

bool begins(const char* line, const char* word) {
  return strncasecmp(line, word, std::strlen(word)) == 0;
}

// First pass: the lines between each keyword line and its "end" line.
void countblocks(qembraio& io, FILE* in, const std::string& name, int& points, int& elements) {
  qembra_142::inputline text;
  text.setname(name.c_str());
  int* counting = nullptr;
  points = elements = 0;
  char* line;
  while ((line = io.readline(text, in, nullptr)) != nullptr) {
    if (counting != nullptr) {
      if (begins(line, "end")) counting = nullptr;
      else (*counting)++;
    } else if (begins(line, "Coordinates")) {
      counting = &points;
    } else if (begins(line, "Elements")) {
      counting = &elements;
    }
  }
}

// The number after the current one on a numbered line, read as a real.
double nextnumber(qembraio& io, char*& p) {
  p = io.findnextnumber(p);
  return std::strtod(p, nullptr);
}

// Second pass: each block is written where its keyword line stands.
void writeblocks(qembraio& io, FILE* in, FILE* out, const std::string& name, int points,
                 int elements) {
  qembra_142::inputline text;
  text.setname(name.c_str());
  char* line;
  while ((line = io.readline(text, in, nullptr)) != nullptr) {
    if (begins(line, "Coordinates")) {
      std::fprintf(out, "%d  3  0  0\n", points);
      for (int i = 0; i < points; i++) {
        char* p = io.readnumberline(text, in, name.c_str());
        double x = nextnumber(io, p), y = nextnumber(io, p), z = nextnumber(io, p);
        std::fprintf(out, "%d  %.17g %.17g %.17g\n", i + 1, x, y, z);
      }
    } else if (begins(line, "Elements")) {
      std::fprintf(out, "%d  0\n", elements);
      for (int i = 0; i < elements; i++) {
        char* p = io.readnumberline(text, in, name.c_str());
        int a = (int)nextnumber(io, p), b = (int)nextnumber(io, p), c = (int)nextnumber(io, p);
        std::fprintf(out, "3  %4d %4d %4d\n", a, b, c);
      }
    }
  }
}

}  // namespace

bool vixmoor2::conv_gid(const char* name) {
  std::string path = vx2names::copyname(name);
  file in = vx2convert::openin(path, "Unable to open file %s.\n");
  if (!in) return false;
  vx2printf("Opening %s.\n", path.c_str());
  qembraio io;
  int points = 0, elements = 0;
  // A line that is no text is refused naming the file and the line.
  if (!vx2_guard([&] {
        countblocks(io, in.get(), path, points, elements);
        return true;
      }))
    return false;
  if (points == 0) {
    vx2printf("No vertices.\n");
    return false;
  }
  if (elements == 0) {
    vx2printf("No faces.\n");
    return false;
  }
  std::rewind(in.get());
  std::string smesh = path + ".smesh";
  vx2query::outfile out;
  if (!out.open(smesh)) return false;
  vx2printf("Writting %s.\n", smesh.c_str());
  bool ok = vx2_guard([&] {
    writeblocks(io, in.get(), out.get(), path, points, elements);
    return true;
  });
  if (!ok) return false;
  std::fprintf(out.get(), "0\n0\n");
  return out.finish() && out.commit();
}
