// triangulate(): checks the input, builds and marks the domain, refines it
// (with a budget when the angle asked for may never be reached) and hands
// the mesh back in malloc'ed lists. Nothing escapes to a C caller: every
// failure becomes an empty result and a reason in triangulate_error().
#include "triangle/triangle.h"
#include "triangle/triangle_domain.h"
#include "triangle/triangle_output.h"
#include "triangle/triangle_refine.h"
#include "triangle/triangle_switches.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <new>
#include <string>

namespace trimesh {

namespace {

thread_local std::string lasterror;
thread_local std::string lastwarning;

std::string format(const char* fmt, long a, long b = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf, fmt, a, b);
  return buf;
}

// The reason the input cannot be meshed as asked, or "".
std::string checkinput(const triangulateio* in, const Switches& sw) {
  if (!in) return "triangulate: no input record";
  if (in->numberofpoints < 3) return "triangulate: the input needs at least three points";
  if (!in->pointlist) return "triangulate: the point list is missing";
  for (int i = 0; i < 2 * in->numberofpoints; i++) {
    if (!std::isfinite(in->pointlist[i]))
      return format("triangulate: point %ld has a coordinate that is not a finite number", i / 2 + 1);
  }
  if (in->numberofpointattributes < 0 ||
      (in->numberofpointattributes > 0 && !in->pointattributelist))
    return "triangulate: the point attribute list is missing";
  if (sw.poly && in->numberofsegments > 0) {
    if (!in->segmentlist) return "triangulate: the segment list is missing";
    for (int k = 0; k < 2 * in->numberofsegments; k++) {
      int p = in->segmentlist[k];
      if (p < 1 || p > in->numberofpoints)
        return format("triangulate: segment %ld names point %ld, which does not exist", k / 2 + 1, p);
    }
  }
  if (sw.poly && in->numberofholes > 0 && !in->holelist) return "triangulate: the hole list is missing";
  if (sw.poly && in->numberofregions > 0 && !in->regionlist) return "triangulate: the region list is missing";
  if (sw.refine) {
    if (in->numberoftriangles <= 0 || !in->trianglelist)
      return "triangulate: switch 'r' needs the triangles to start from";
    if (in->numberofcorners != 3)
      return format("triangulate: triangles with %ld corners are not supported", in->numberofcorners);
    if (in->numberoftriangleattributes < 0 ||
        (in->numberoftriangleattributes > 0 && !in->triangleattributelist))
      return "triangulate: the triangle attribute list is missing";
    for (int k = 0; k < 3 * in->numberoftriangles; k++) {
      int p = in->trianglelist[k];
      if (p < 1 || p > in->numberofpoints)
        return format("triangulate: triangle %ld names point %ld, which does not exist", k / 3 + 1, p);
    }
  }
  return "";
}

double sine2(double degrees) {
  double s = std::sin(degrees * M_PI / 180.0);
  return s * s;
}

// Up to the safe angle refinement ends by itself. Above it, the mesh is first
// made good at the safe angle; then the asked angle may use a budget of new
// points scaled on that mesh; when the budget runs out the safe angle and the
// size bounds are settled again, so the mesh returned is always valid.
void refine(Domain& d, const Switches& sw) {
  bool wanted = sw.quality || sw.fixedarea || sw.vararea || sw.usertest;
  if (!wanted || d.cdt.dimension() < 2) return;
  RefineRules rules;
  rules.maxarea = sw.fixedarea ? sw.maxarea : 0.0;
  rules.facebounds = sw.vararea;
  rules.usertest = sw.usertest;
  double angle = sw.quality ? sw.minangle : 0.0;
  rules.minsine2 = sine2(std::min(angle, kSafeAngle));
  refinemesh(d.cdt, rules, 0);
  if (angle <= kSafeAngle) return;
  std::size_t before = d.cdt.number_of_vertices();
  std::size_t cap = 4 * before + 1000;
  rules.minsine2 = angle >= 60.0 ? 1.0 : sine2(angle);
  if (refinemesh(d.cdt, rules, cap)) return;
  rules.minsine2 = sine2(kSafeAngle);
  refinemesh(d.cdt, rules, 0);
  char buf[300];
  std::snprintf(buf, sizeof buf,
                "Warning: the smallest angle %g was not reached; refinement stopped after %ld new points "
                "and keeps angles of at least %g degrees\n",
                angle, (long)(cap - before), kSafeAngle);
  lastwarning += buf;
  if (!sw.quiet) std::fputs(buf, stderr);
}

void run(char* switches, triangulateio* in, triangulateio* out) {
  Switches sw;
  std::string error;
  if (!parseswitches(switches, sw, error)) {
    lasterror = error;
    return;
  }
  if (!out) {
    lasterror = "triangulate: no output record";
    return;
  }
  lasterror = checkinput(in, sw);
  if (!lasterror.empty()) return;
  Domain d;
  builddomain(*in, sw, d);
  markdomain(*in, sw, d);
  Snapshot before(d, *in);
  refine(d, sw);
  Output o;
  collectoutput(*in, sw, d, before, o);
  handover(o, *out);
  if (sw.verbose)
    std::printf("triangulate: %d points, %d triangles, %d segments\n", out->numberofpoints,
                out->numberoftriangles, out->numberofsegments);
}

}  // namespace

}  // namespace trimesh

extern "C" void triangulate(char* switches, triangulateio* in, triangulateio* out,
                            triangulateio* /*vorout*/) {
  using namespace trimesh;
  lasterror.clear();
  lastwarning.clear();
  if (out) *out = triangulateio();
  try {
    run(switches, in, out);
  } catch (const std::bad_alloc&) {
    lasterror = "triangulate: out of memory";
  } catch (const std::exception& e) {
    lasterror = std::string("triangulate: the mesher failed: ") + e.what();
  } catch (...) {
    lasterror = "triangulate: the mesher failed";
  }
  if (!lasterror.empty() && out) *out = triangulateio();
}

extern "C" const char* triangulate_error(void) { return trimesh::lasterror.c_str(); }

extern "C" const char* triangulate_warning(void) { return trimesh::lastwarning.c_str(); }
