// Tools over a vector field given at the mesh points (norms, a size map,
// the field at the tetrahedra), a perturbed copy of the points, and the
// additional points as a node file. Outputs have fixed names in the working
// directory.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "qembra/predicates/predicates.h"
#include "qembra/io/inputline.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2query.h"
#include "vx2model/vx2writefile.h"
#include "stdsys/filehold.h"

namespace vec = qembra_142::vec;
using vx2query::xyz;

namespace {

typedef std::vector<std::array<double, 3>> Field;

// One vector per point, one line per vector; every line counts, so a
// comment or empty line is a line without its second number.
bool readfield(const vixmoor2& m, const char* name, Field& field) {
  vx2printf("  Open file %s.\n", name);
  FILE* in = filehold_open_read(name, 60000);
  if (in == nullptr) {
    vx2printf("Cann't open file %s.\n", name);
    return false;
  }
  vx2io io;
  qembra_142::inputline text;
  text.setname(name);
  int line = 0;
  field.assign(m.pointlistlen, {0, 0, 0});
  for (int i = 0; i < m.pointlistlen; i++) {
    char* s = nullptr;
    // A line that is no text is refused naming the file and the line.
    if (!vx2_guard([&] {
          s = io.readline(text, in, &line);
          return true;
        })) {
      std::fclose(in);
      return false;
    }
    bool ok = s != nullptr;
    for (int k = 0; k < 3 && ok; k++) {
      if (k > 0) s = io.findnextnumber(s);
      ok = *s != '\0';
      if (ok) field[i][k] = std::strtod(s, nullptr);
    }
    if (!ok) {
      vx2printf("Syntax error reading vertex coords on line %d in file %s\n", line, name);
      std::fclose(in);
      return false;
    }
  }
  std::fclose(in);
  return true;
}

std::vector<double> norms(const Field& field, double& nmax, double& nmin) {
  std::vector<double> n;
  for (const auto& v : field) n.push_back(vec::len(v.data()));
  nmax = nmin = n.empty() ? 0 : n[0];
  for (double x : n) {
    nmax = std::fmax(nmax, x);
    nmin = std::fmin(nmin, x);
  }
  return n;
}

// The field at a tetrahedron's centroid from its corners' barycentric
// weights; a flat tetrahedron has none and gets the mean of its corners.
void atcentroid(const vixmoor2& m, const vx2Tetrahedron& t, const Field& field, double* out) {
  double g[3] = {0, 0, 0};
  for (auto* p : t.p)
    for (int k = 0; k < 3; k++) g[k] += xyz(p)[k] / 4;
  const double* c[4] = {xyz(t.p[0]), xyz(t.p[1]), xyz(t.p[2]), xyz(t.p[3])};
  double K = qembra_142::orient3d(c[0], c[1], c[2], c[3]);
  double w[4] = {0.25, 0.25, 0.25, 0.25};
  if (K != 0) {
    for (int i = 0; i < 4; i++) {
      const double* r[4] = {c[0], c[1], c[2], c[3]};
      r[i] = g;
      w[i] = std::fabs(qembra_142::orient3d(r[0], r[1], r[2], r[3]) / K);
    }
  }
  out[0] = out[1] = out[2] = 0;
  for (int i = 0; i < 4; i++) {
    const auto& v = field[t.p[i]->marker - m.firstnumber];
    for (int k = 0; k < 3; k++) out[k] += w[i] * v[k];
  }
}

}  // namespace

bool vixmoor2::calcvectornorms(const char* name) {
  Field field;
  if (!readfield(*this, name, field)) return false;
  double nmax, nmin;
  std::vector<double> n = norms(field, nmax, nmin);
  vx2printf("  Open file dataout.\n");
  bool ok = vx2query::writefile("dataout", [&](FILE* f) {
    for (double x : n) std::fprintf(f, "%26.18E\n", x);
  });
  if (!ok) return false;
  vx2printf("  nmax = %g.\n", nmax);
  vx2printf("  nmin = %g.\n", nmin);
  return true;
}

// Size a at the largest norm, b at a zero vector, linear between; when every
// norm is 0 every size is b.
bool vixmoor2::calcvectornormsizemap(const char* name, double a, double b) {
  Field field;
  if (!readfield(*this, name, field)) return false;
  double nmax, nmin;
  std::vector<double> n = norms(field, nmax, nmin);
  vx2printf("  Open file dataout.mtr.\n");
  bool ok = vx2query::writefile("dataout.mtr", [&](FILE* f) {
    std::fprintf(f, "%ld  1\n", (long)n.size());
    for (double x : n) std::fprintf(f, "%26.18E\n", nmax > 0 ? (nmax - x) / nmax * (b - a) + a : b);
  });
  if (!ok) return false;
  vx2printf("  nmax = %g.\n", nmax);
  vx2printf("  nmin = %g.\n", nmin);
  return true;
}

bool vixmoor2::interpolate3dvectorfield(const char* name) {
  Field field;
  if (!readfield(*this, name, field)) return false;
  qembra_142::exactinit();
  vx2printf("  Open file dataout.\n");
  bool ok = vx2query::writefile("dataout", [&](FILE* f) {
    std::fprintf(f, "%ld\n", (long)tetrahedronlistlen);
    for (int i = 0; i < tetrahedronlistlen; i++) {
      double v[3];
      atcentroid(*this, tetrahedronlist[i], field, v);
      std::fprintf(f, "%26.18e %26.18e %26.18e\n", v[0], v[1], v[2]);
    }
  });
  if (ok) vx2printf("  Finished.\n");
  return ok;
}

// Moves the second half of the points (all but the points a and b) along the
// unit normal of a, b, c and writes them twice: flattened to z = 0, then as
// moved.
bool vixmoor2::do_perturbation(int a, int b, int c, double dist, int shift) {
  int v[] = {a, b, c};
  vx2Point* p[3];
  double u[3], w[3], n[3] = {0, 0, 0};
  if (vx2query::findall(*this, 3, v, p, nullptr)) {
    vec::sub(xyz(p[1]), xyz(p[0]), u);
    vec::sub(xyz(p[2]), xyz(p[0]), w);
    vec::cross(u, w, n);
  }
  double len = vec::len(n);
  if (!(len > 0)) {
    vx2printf("  Error:  Wrong parameters.\n");
    return false;
  }
  // The halves are checked before any arithmetic on the script's number:
  // pointlistlen - shift overflows for a shift near the int range's end.
  if (shift < 0 || shift > pointlistlen || pointlistlen - shift != shift) {
    vx2printf("  Parameter error: 'shift' is wrong.\n");
    return false;
  }
  int const m = shift;
  std::vector<vx2Point> moved(pointlist + m, pointlist + pointlistlen);
  for (vx2Point& q : moved) {
    if (q.marker == a || q.marker == b) continue;
    for (int k = 0; k < 3; k++) xyz(&q)[k] += dist * n[k] / len;
  }
  // A distance that is no number, or one that carries a point beyond the
  // number range, would write coordinates the node reader refuses.
  for (vx2Point const& q : moved)
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) {
      vx2printf("  !! The distance %g moves points beyond the number range. Nothing is written.\n",
                dist);
      return false;
    }
  if (!quiet) vx2printf("  Open file perturbed.node\n");
  bool ok = vx2query::writefile("perturbed.node", [&](FILE* f) {
    std::fprintf(f, "%d  3  0  0\n", 2 * m);
    for (int i = 0; i < m; i++)
      std::fprintf(f, "%d  %.17g %.17g 0.0\n", firstnumber + i, moved[i].x, moved[i].y);
    for (int i = 0; i < m; i++)
      std::fprintf(f, "%d  %.17g %.17g %.17g\n", firstnumber + m + i, moved[i].x, moved[i].y,
                   moved[i].z);
  });
  if (ok && !quiet) vx2printf("  %d points have been perturbed.\n", shift - 2);
  return ok;
}

int vixmoor2::out_subset() {
  vx2printf("  Writing addpointlist to file temp.node.\n");
  bool ok = vx2query::writefile("temp.node", [&](FILE* f) {
    std::fprintf(f, "%ld  3  0  0\n", (long)addpointlistlen);
    for (int i = 0; i < addpointlistlen; i++) {
      const vx2Point& q = addpointlist[i];
      std::fprintf(f, "%d  %.17g %.17g %.17g  #%d\n", firstnumber + i, q.x, q.y, q.z, q.marker);
    }
  });
  return ok ? 0 : EOF;
}
