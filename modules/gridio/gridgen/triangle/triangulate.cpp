// triangulate(): checks the input, builds and marks the domain, refines it
// (with a budget when the angle asked for may never be reached) and hands
// the mesh back in malloc'ed lists. Nothing escapes to a C caller: every
// failure becomes an empty result and a reason in triangulate_error().
#include "triangle/triangle.h"
#include "triangle/triangle_budget.h"
#include "triangle/triangle_domain.h"
#include "triangle/triangle_output.h"
#include "triangle/triangle_refine.h"
#include "triangle/triangle_switches.h"

#include <cfloat>
#include <climits>
#include <limits>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <vector>
#include <algorithm>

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

double sine2deg(double degrees) {
  double s = std::sin(degrees * M_PI / 180.0);
  return s * s;
}

// The input in coordinates scaled by a power of two (exact) so that the
// largest lies in [0.5, 1): no square of a length or circumcentre then
// over- or underflows, whatever the caller's scale.
struct Scaled {
  triangulateio in;
  std::vector<double> points, holes, regions, areas;
  int shift = 0;  // coordinates are divided by 2^shift
  bool lost = false;  // a coordinate too small beside the largest to keep its digits

  Scaled(const triangulateio& given, const Switches& sw) : in(given) {
    double m = 0;
    for (int i = 0; i < 2 * given.numberofpoints; i++) m = std::max(m, std::fabs(given.pointlist[i]));
    int e = 0;
    if (m > 0) std::frexp(m, &e);
    shift = e;
    points = copy(given.pointlist, 2 * given.numberofpoints);
    in.pointlist = points.data();
    if (sw.poly && given.numberofholes > 0) {
      holes = copy(given.holelist, 2 * given.numberofholes);
      in.holelist = holes.data();
    }
    if (sw.poly && given.numberofregions > 0) {
      regions.assign(given.regionlist, given.regionlist + 4 * given.numberofregions);
      for (std::size_t r = 0; r < regions.size(); r += 4) {
        regions[r] = std::ldexp(regions[r], -shift), regions[r + 1] = std::ldexp(regions[r + 1], -shift);
        regions[r + 3] = area(regions[r + 3]);
      }
      in.regionlist = regions.data();
    }
    if (sw.refine && given.trianglearealist) {
      areas.assign(given.trianglearealist, given.trianglearealist + given.numberoftriangles);
      for (double& a : areas) a = area(a);
      in.trianglearealist = areas.data();
    }
  }

  // A bound too small for the scaled range stays a bound, the least there is.
  double area(double a) const {
    double r = std::ldexp(a, -2 * shift);
    return a > 0 && r == 0 ? std::numeric_limits<double>::denorm_min() : r;
  }
  double unscaled(double x) const { return std::ldexp(x, shift); }

 private:
  std::vector<double> copy(const double* v, int n) {
    std::vector<double> c(v, v + n);
    for (double& x : c) {
      bool given = x != 0;
      x = std::ldexp(x, -shift);
      if (given && !(std::fabs(x) >= DBL_MIN)) lost = true;
    }
    return c;
  }
};

std::string checkplaces(const triangulateio* in, const Switches& sw) {
  if (!sw.poly) return "";
  for (int i = 0; i < 2 * in->numberofholes; i++) {
    if (!std::isfinite(in->holelist[i]))
      return format("triangulate: hole %ld has a coordinate that is not a finite number", i / 2 + 1);
  }
  for (int r = 0; r < in->numberofregions; r++) {
    if (!std::isfinite(in->regionlist[4 * r]) || !std::isfinite(in->regionlist[4 * r + 1]))
      return format("triangulate: region %ld has a coordinate that is not a finite number", r + 1);
    if (!std::isfinite(in->regionlist[4 * r + 3]))
      return format("triangulate: region %ld has an area bound that is not a finite number", r + 1);
  }
  return "";
}

// The reason no triangle can be made, or "".
std::string checkdimension(const Domain& d) {
  if (d.cdt.dimension() == 0) return "triangulate: all points coincide: no triangle";
  if (d.cdt.dimension() == 1) return "triangulate: the points are collinear: no triangle";
  return "";
}

// The input's triangulation with its domain marked; the reason it cannot
// be made, or "".
std::string makedomain(const triangulateio& in, const Switches& sw, Domain& d) {
  builddomain(in, sw, d);
  std::string why = checkdimension(d);
  return why.empty() ? markdomain(in, sw, d) : why;
}

// The smallest angle, in degrees, of the triangles in the domain: of all,
// and of those whose angle the input does not fix where `target` degrees
// are asked (a corner no narrower than that fixes none).
struct Angles {
  double all = 90, mendable = 90;
  bool made = false;  // the thinnest triangle has a corner refinement made
  // Of the triangles whose angle no corner of the input narrower than
  // `target` fixes, a fan's measured as any other.
  double free = 90;
  // Of the triangles none of whose corners is a corner of the input
  // narrower than `target`: a measure that trusts no shape of the cells
  // about such a corner but the ones standing on it.
  double loose = 90;
};

Angles reachedangles(const Domain& d, const std::vector<Vertex_handle>& corners, double target) {
  const double wide = sine2deg(target);
  double all = 1.0, mendable = 1.0, free = 1.0, loose = 1.0;
  bool made = false;
  for (auto f = d.cdt.finite_faces_begin(); f != d.cdt.finite_faces_end(); ++f) {
    if (!f->is_in_domain()) continue;
    double s = sine2(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
    if (s < loose && !narrowcorner(d.cdt, corners, f->vertex(0), wide) &&
        !narrowcorner(d.cdt, corners, f->vertex(1), wide) && !narrowcorner(d.cdt, corners, f->vertex(2), wide))
      loose = s;
    if (s < all) {
      all = s;
      made = f->vertex(0)->info().corner < 0 || f->vertex(1)->info().corner < 0 || f->vertex(2)->info().corner < 0;
    }
    if (s < mendable && !fixedbyinput(d.cdt, corners, f, wide)) mendable = s;
    if (s < free && !fixedbyinput(d.cdt, corners, f, wide, wide)) free = s;
  }
  Angles a;
  a.all = std::asin(std::sqrt(all)) * 180.0 / M_PI;
  a.mendable = std::asin(std::sqrt(mendable)) * 180.0 / M_PI;
  a.made = made;
  a.free = std::asin(std::sqrt(free)) * 180.0 / M_PI;
  a.loose = std::asin(std::sqrt(loose)) * 180.0 / M_PI;
  return a;
}

// A triangle's area over the least bound it must keep (0: no bound).
double boundshare(Face_handle f, const RefineRules& rules) {
  const Point &a = f->vertex(0)->point(), &b = f->vertex(1)->point(), &c = f->vertex(2)->point();
  double area = ((b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x())) / 2;
  double share = rules.maxarea > 0 ? area / rules.maxarea : 0.0;
  double own = f->info().areabound;
  if (rules.facebounds && own > 0) share = std::max(share, area / own);
  return share;
}

// How many triangles the area bounds ask for at least, and how many
// triangles of the domain exceed their bound.
struct Shares {
  double needed = 0;
  long over = 0;
};

Shares boundshares(const Domain& d, const RefineRules& rules) {
  Shares s;
  for (auto f = d.cdt.finite_faces_begin(); f != d.cdt.finite_faces_end(); ++f) {
    if (!f->is_in_domain()) continue;
    double share = boundshare(f, rules);
    s.needed += share;
    s.over += share > 1;
  }
  return s;
}

// Where a run's warnings wait while it may yet be run again (null: told
// at once).
thread_local std::string* heldwarnings = nullptr;

void warn(const char* text, const Switches& sw) {
  if (heldwarnings) {
    *heldwarnings += text;
    return;
  }
  lastwarning += text;
  if (!sw.quiet) std::fputs(text, stderr);
}

// Holds the warnings told while it lives in `into`.
struct HeldWarnings {
  explicit HeldWarnings(std::string& into) { heldwarnings = &into; }
  ~HeldWarnings() { heldwarnings = nullptr; }
};

// The output lists index three corners a triangle with ints.
const long kMostTriangles = INT_MAX / 3;

// How a run is made again: its second round spares the triangles a small
// input angle makes bad (`even`: but splits the longer of two uneven pieces
// at such an angle), within a quarter of the second round's budget and,
// under the user test, of the `points` the first run's second round made.
struct Again {
  bool even = false;
  std::size_t points = 0;
  // With `even`: a triangle at a corner whose segments meet at no less than
  // the asked angle is refined like any other.
  bool wide = false;
  // With `wide`: a triangle in a small wedge, away from its corner, thinner
  // than the wedge, is refined too.
  bool thin = false;
  // With `thin`: a fan's point spares only where its wedges pass a split
  // on, and a triangle only in a wedge that spares it or at its corner.
  bool passed = false;
  // The angle the second round asks, below the asked one (0: the asked).
  double reach = 0;
  // The second round splits the triangles bad by their shape at their
  // off-centres.
  bool offcentres = false;
  // The second round spares the triangles a small input angle makes bad.
  bool spare = true;
  // The try's budget on top of the mesh: the second round's divided by it.
  std::size_t share = 4;
  // Its cells are counted at `reach`, the angle it asks, as off-centres'
  // are (see retry()).
  bool atreach = false;
  // With `thin`: a triangle thinner than every angle of the input is not
  // spared on a piece between two new points.
  bool belowinput = false;
  // The second round spares the triangles beside the shells of a junction
  // of segments (RefineRules::junctions).
  bool junctions = false;
  // With `spare`: a piece at a free end of its segment is not spared
  // (RefineRules::freeends).
  bool freeends = false;
  // The second round splits a piece next to a corner where more than two
  // segments meet on a shell round it (RefineRules::pinned).
  bool pinned = false;
  // The second round leaves as they are the triangles a strip too thin for
  // the asked angle makes bad, along a segment with the domain beyond it
  // (Rounds::thinstrip), and asks at most kReachAngle.
  bool holdstrip = false;
  // A last try, made once: under the user test too it has its share of the
  // round's budget (see refine()).
  bool last = false;
  // With `spare`: a piece far from the corner of its segment's small wedge
  // is not spared for it (RefineRules::farpieces).
  bool farpieces = false;
  // The second round holds the cells beside strips between free segments
  // as the first run's may (besidefreestrips()).
  bool heldfree = false;
};

// What both rounds of refinement left undone.
struct Rounds {
  Stops first, second;
  // The smallest angle the input does not fix, after the first round and
  // at the end, and the smallest at the end.
  double first_angle = 90, last_angle = 90, least = 90;
  // The smallest angle at the end of the triangles no corner of the input
  // narrower than the asked angle holds (Angles::free).
  double free_angle = 90;
  // The same of the triangles no such corner stands on (Angles::loose).
  double loose_angle = 90;
  std::size_t secondcap = 0;  // the second round's budget, in vertices
  // The second round ended only on the points reachedstripsbudget() grants
  // beyond the try's own share of that budget.
  bool beyondshare = false;
  // The try that made the mesh (where `retried`): a run made again as it
  // says makes the same mesh.
  Again made;
  bool retried = false;
  // The run's second round may hold the cells beside strips between free
  // segments where they ask more than its budget (refine()'s `freehold`).
  bool freehold = true;
  // The input has strips between free segments the rounds fill
  // (freestrips()).
  bool freestrips = false;
  // The first run's round asking kReachAngle would hold the cells beside
  // them (besidefreestrips()).
  bool reachholds = false;
  // The input has a strip too thin for any round to fill (its pieces are
  // left whole: ThinParts::unfilled).
  bool unfilled = false;
  // A last round (mendround()) ran after the rounds and ended by itself.
  bool mended = false;
  // The first round filled a strip too thin for the asked angle along a
  // segment with the domain beyond it (kAngleStrip): a try made again may
  // hold the second round there (Again::holdstrip).
  bool thinstrip = false;
  // The second round left alone what such a strip makes bad.
  bool heldstrip = false;
  std::size_t firstvertices = 0;  // the vertices the first round left
  // The smallest angle at which segments of the input meet, below 60
  // degrees (90: none; known once the second round ran).
  double inputangle = 90;
  // The second round stopped where pieces or triangles were too small to
  // split. It spent its points down to the split floor about a small input
  // angle (uneven pieces at a fan's point, each split too finely for the
  // next: under the user test where the sizes split some and not the
  // others, without it where the wedges pass a split piece on round the
  // fan, a decade closer to its point each time round), as a round that
  // ran out of its budget did.
  bool floored = false;
  // True when the mesh keeps a triangle the input does not fix thinner
  // than any angle of the input.
  bool belowinput() const { return last_angle < inputangle * (1 - 1e-6); }
  // True when the second round left worse than it found about a small
  // input angle: it ended on its budget or on the floor, or made thinner
  // triangles than the first round had left.
  bool chased() const {
    return inputangle < 90 && (second.budget || floored || last_angle < first_angle - 1e-9);
  }
};

// Bounds a stopped refinement left unmet are told with the count, and,
// where pieces or triangles were too small to split, with the length below
// which none is: near coordinates large beside the domain (a domain far
// from the origin) that length can exceed what the bound asks for, and no
// refinement can meet it there.
void tellsizes(const Domain& d, const Switches& sw, const Scaled& sc, const Rounds& rounds) {
  RefineRules rules;
  rules.maxarea = sw.fixedarea ? sc.area(sw.maxarea) : 0.0;
  rules.facebounds = sw.vararea;
  long over = boundshares(d, rules).over;
  if (over == 0) return;
  char buf[400];
  std::snprintf(buf, sizeof buf, "Warning: %ld triangles exceed their area bound where refinement stopped", over);
  std::string text = buf;
  const Stops* tiny = rounds.first.count[Stops::kTiny] > 0 ? &rounds.first
                      : rounds.second.count[Stops::kTiny] > 0 ? &rounds.second : nullptr;
  if (tiny != nullptr) {
    std::snprintf(buf, sizeof buf,
                  ": no edge shorter than %.3g is split (about 2^-40 of the domain's extent, or sixteen units "
                  "in the last place of its coordinates), and the bound asks for smaller triangles",
                  sc.unscaled(tiny->floor));
    text += buf;
  }
  warn((text + "\n").c_str(), sw);
}

// What a round's user test asked that cannot be made, "" when nothing.
std::string unmetsaid(const Stops& st, const Scaled& sc) {
  char buf[300];
  if (st.unreachable)
    std::snprintf(buf, sizeof buf,
                  "the size function (u) asks for edges shorter than %.3g, which are not split (near %.17g, %.17g)",
                  sc.unscaled(st.floor), sc.unscaled(st.unmet.x()), sc.unscaled(st.unmet.y()));
  else if (st.asked > 0)
    std::snprintf(buf, sizeof buf, "the size function (u) asks for about %.3g triangles, more than %ld", st.asked,
                  kMostTriangles);
  else
    return "";
  return buf;
}

// The words of the strip stop `format`, with the thinnest strip filled
// (a width over its length) in them.
std::string stripsaid(const char* format, double thinstrip) {
  char share[40], buf[300];
  if (thinstrip > kThinnestStrip)
    std::snprintf(share, sizeof share, "%.2g", thinstrip);
  else
    std::snprintf(share, sizeof share, "two millionths");
  std::snprintf(buf, sizeof buf, format, share);
  return buf;
}

// What stopped, where, and how many new points both rounds made, for the
// warnings: "" when nothing stopped.
std::string stopsaid(const Stops& st, const Scaled& sc) {
  static const char* const kWhat[Stops::kCauses] = {
      "new points could not be placed: rounded, they fall outside the triangles they replace, beside flat "
      "triangles along a segment or segments crossing at angles too small to split",
      "triangles stopped beside a segment piece that could not be split",
      "triangles stopped where their new point would split segments meeting at a small angle too finely",
      "triangles stopped where their new point lies beyond or beside a boundary segment kept whole (Y)",
      "segment pieces or triangles stopped as too small beside the domain to split",
      "triangles too large for the size function (u) stopped with their longest edge on a triangle standing "
      "on a boundary segment kept whole (Y), which no new point shortens",
      "segment pieces stopped along a strip of the domain too thin beside its length to split (narrower than "
      "about %s of the length along which its two sides face each other)"};
  std::string said;
  char buf[400];
  for (int c = 0; c < Stops::kCauses; c++) {
    if (st.count[c] == 0) continue;
    std::string what = kWhat[c];
    if (c == Stops::kStrip) what = stripsaid(kWhat[c], st.thinstrip);
    std::snprintf(buf, sizeof buf, "%s%ld %s (the first near %.17g, %.17g)", said.empty() ? "" : "; ",
                  st.count[c], what.c_str(), sc.unscaled(st.first[c].x()), sc.unscaled(st.first[c].y()));
    said += buf;
  }
  std::string unmet = unmetsaid(st, sc);
  if (!unmet.empty()) said += (said.empty() ? "" : "; ") + unmet;
  if (st.held > 0) {
    std::snprintf(buf, sizeof buf,
                  "%striangles shorter than %.3g kept the first round's angle beside strips between free segments "
                  "%.3g wide (the widest near %.17g, %.17g): grading the mesh away from their pieces at the asked "
                  "angle asks about %.3g points, more than the round is given",
                  said.empty() ? "" : "; ", sc.unscaled(st.held), sc.unscaled(st.heldwidth),
                  sc.unscaled(st.heldat.x()), sc.unscaled(st.heldat.y()), st.heldcost);
    said += buf;
  }
  if (st.budget) {
    std::snprintf(buf, sizeof buf, "%sthe round's point budget of %zu points ran out", said.empty() ? "" : "; ", st.cap);
    said += buf;
  }
  if (st.circling) said += said.empty() ? "steps without a new point went round in a circle of rounding" : "; steps without a new point went round in a circle of rounding";
  return said;
}

// A round whose user test asked for what cannot be made: told with the
// place or the count, since the test's own sizes stay unknown here.
bool tellunmet(const Stops& st, const Scaled& sc, const Switches& sw) {
  std::string unmet = unmetsaid(st, sc);
  if (unmet.empty()) return false;
  warn(("Warning: " + unmet + "; refinement ended on its point budget of " + std::to_string(st.cap) + " points\n")
           .c_str(),
       sw);
  return true;
}

// A round that ended on its point budget, told where no other warning
// says what stopped.
void tellbudget(const Stops& first, const Stops& second, const Switches& sw, const Scaled& sc) {
  char buf[200];
  const Stops* rounds[2] = {&first, &second};
  for (int r = 0; r < 2; r++) {
    if (!rounds[r]->budget || tellunmet(*rounds[r], sc, sw)) continue;
    std::snprintf(buf, sizeof buf, "Warning: the %s round of refinement ended on its point budget of %zu points\n",
                  r == 0 ? "first" : "second", rounds[r]->cap);
    warn(buf, sw);
  }
}

// The largest angle a run made again asks where the tries at the asked angle
// ran out of their budget. Above it refinement is sure to end nowhere: in a
// box with fans of 22 to 28 degrees beside each other a try at 34 spread
// thousands of points over the whole domain (8,512 cells, or none ending in
// 50,000 points) where the same try at 33 ended by itself with 1,490 to 3,100.
const double kReachAngle = 33.0;

// The budget, in vertices, of a second round made again after a first
// round that left `before` vertices, where the first run's second round had
// a budget of `cap` and made `points` new points: one `share` of that
// budget (a quarter; a half for an off-centre try above 33 degrees) on top
// of the mesh. Under the user test the cap is raised to what the
// sizes ask, and a quarter of the budget can exceed all the first run's
// round made; a try made again that needs more than a quarter of the points
// that round made cannot pay for itself: it ends there.
std::size_t trycap(std::size_t before, std::size_t cap, const Switches& sw, std::size_t points,
                   std::size_t share = 4) {
  cap = before + (cap - std::min(cap, before)) / share;
  return sw.usertest ? std::min(cap, before + points / 4) : cap;
}

// The largest second round's budget, in vertices, for which a run is made
// again: a few seconds. A larger budget ran out over a part far thinner
// than a wedge of some degrees (a fan 1e-7 degrees apart spent two million
// points), where leaving the input's triangles alone gains nothing and the
// run made again would cost a quarter more.
const std::size_t kMostRemeshed = std::size_t(1) << 20;

// The vertices a round asking `asked` degrees, above kSizePointAngle and up
// to kReachAngle, may need beside the strips between free segments `free`
// on a mesh of `before` vertices: three times freestripcost(), whose
// measures were made on strips whose segments end side by side (see
// reachedstripsbudget() for the staggered ones); 0 where there are none or
// where that is more than `most`.
std::size_t freestripsgrant(const FreeStrips& free, double asked, std::size_t before, std::size_t most) {
  if (!(asked > kSizePointAngle) || asked > kReachAngle || free.strips == 0) return 0;
  const std::size_t strips = before + 3 * (std::size_t)freestripcost(asked, free);
  return strips <= most ? strips : 0;
}

// A second round asking `asked` degrees, above kSizePointAngle and up to
// kReachAngle, beside
// strips between free segments (`free`) that ask for more new points than
// its budget `cap` on a mesh of `before` vertices: the budget, twice what
// the strips ask where that is at most a quarter more (four free strips
// 1e-4 wide along 0.8 ran out 17,635 points short of 33 degrees), else
// `cap`, with the triangles shorter than 16 times the widest strip held
// at the safe angle in `rules` and told in `stops`. Two free segments 1e-5
// apart ask about a million points at 33 degrees and ran out of 395,815,
// the strip's pieces stopped or not: the points went to grading the mesh
// away from pieces as short as the strip is wide. Above kReachAngle the
// cells longer than the held ones found no end either (under 34 the pair
// ran out of the same budget with the cells beside it held): the round is
// left as it was.
std::size_t besidefreestrips(const FreeStrips& free, double asked, std::size_t before, std::size_t cap,
                             RefineRules& rules, Stops& stops) {
  if (!(asked > kSizePointAngle) || asked > kReachAngle || free.strips == 0 || cap <= before) return cap;
  const double asks = freestripcost(asked, free), room = (double)(cap - before);
  if (asks <= room) return cap;
  if (asks <= 1.25 * room) return before + 2 * (std::size_t)asks;
  const double held = 16 * free.width;
  rules.holdedge2 = held * held;
  rules.heldsine2 = sine2deg(kSafeAngle);
  stops.held = held;
  stops.heldwidth = free.width;
  stops.heldcost = asks;
  stops.heldat = free.at;
  return cap;
}

// A last round after the second round of a try made again that ended by
// itself, or after the first run's rounds (the round settling the angle
// too): the second round's rules asking the asked angle up to kReachAngle
// with circumcentres, sparing nothing a small input angle makes bad and
// leaving closed wedges as the rounds left them, within a quarter of the
// second round's budget `cap` beyond the first round's `before` vertices,
// on top of the mesh; its stops in `second`. True where it ended by itself. The triangles that round spared beside a fan's outer segments
// ask only the pieces next to them split (a fan of 11 segments 23 degrees
// apart, closed by a rim, kept free triangles of 30.36 degrees under pq34
// that 43 points bring to 33.02).
bool mendround(Cdt& cdt, RefineRules rules, double target, std::size_t cap, std::size_t before, Stops& second) {
  rules.minsine2 = sine2deg(std::min(target, kReachAngle));
  rules.clusters = false;
  rules.fillclosed = false;
  rules.spare = rules.even = rules.widewedges = rules.thinwedges = rules.passedwedges = false;
  rules.belowinput = rules.junctions = rules.freeends = rules.farpieces = rules.pinned = false;
  rules.offcentres = false;
  const std::size_t mendcap = cdt.number_of_vertices() + (cap - std::min(cap, before)) / 4;
  return refinewithin(cdt, rules, mendcap, kMostTriangles, false, second);
}

// The first run's second round's budget, in vertices, on a mesh of `before`
// vertices, for the grading away from the strips beside segment ends that
// the rounds fill (`thin`, as `rules` choose them) at `asked` degrees above
// kSizePointAngle and up to kReachAngle, where it ends by itself: the mesh
// and what gradedstripcost() counts for them (0: none, or the round holds
// beside a strip, `held`). Four times the first round's mesh can be less: a
// segment 0.6 long 5e-6 above a unit square's side (a strip of 120,000 its
// width) ran out of 546,064 points at 33 degrees, keeping 22,770 cells below
// it, where the round ends with 839,545, none below it.
std::size_t gradedbesides(const ThinParts& thin, const RefineRules& rules, double asked, std::size_t before,
                          bool held) {
  if (held || !(asked > kSizePointAngle) || asked > kReachAngle) return 0;
  const double ratio = filledbesides(thin, rules.thinstrip);
  return ratio > 0 ? before + (std::size_t)gradedstripcost(asked, ratio) : 0;
}

// The budget, in vertices, of the try at kReachAngle with circumcentres
// (circumcentresat()) on a mesh of `before` vertices, made after the first
// run's round, asking more, ran out of its budget `cap` (`held`: the try
// holds beside a strip): what the strips beside it ask at `asked` degrees,
// above kSizePointAngle and up to kReachAngle, as the first run's round
// asking that angle would have counted them, where that is more. Between
// free segments three times freestripcost(), whose measures were made on
// strips whose segments end side by side: beside two free segments 5e-5
// apart along 0.45, their ends staggered by 0.05, it counts 99,000 points
// where the round at 33 ends by itself with 142,759 (on 125,733 it ran
// out, and the run kept the budget mesh at 29.78 degrees), beside five and
// seven such 1e-4 apart 103,500 and 139,500 where it ends with 274,876 and
// 332,157 (twice the count ran out with five). Beside segment ends, as
// gradedbesides() counts them: a segment 0.6 long 5e-6 above a side under
// pq34 ran this try out of 409,798 points where it ends with 703,279. Never
// above kMostRemeshed vertices, and the free strips not at all where their
// count asks more: beside four free segments 1e-5 apart with staggered
// ends, under pq34, the try given their count did not end in 240 s, where
// the run ends on its budget in about 80.
std::size_t reachedstripsbudget(const FreeStrips& free, const ThinParts& thin, const RefineRules& rules, double asked,
                                std::size_t before, std::size_t cap, bool held) {
  if (held || !(asked > kSizePointAngle) || asked > kReachAngle) return cap;
  const std::size_t most = std::max(cap, kMostRemeshed);
  cap = std::max(cap, freestripsgrant(free, asked, before, most));
  return std::max(cap, std::min(most, gradedbesides(thin, rules, asked, before, false)));
}

// Up to the safe angle refinement ends by itself; segments meeting at small
// angles are split on shells around their corner, and a triangle whose
// circumcentre would split such a segment too finely is dropped. Where that
// left angles the input allows to widen, or above the safe angle, a second
// round without the shells refines with a budget of new points scaled on
// the mesh; when the budget runs out the triangles it left are settled at
// the safe angle again. Under Y there is no second round: beside segments
// kept whole, points that may not split them would chase the angle towards
// them until the budget ends it. A triangle or segment whose point cannot be placed
// stops alone: both rounds run on everywhere else. A missed angle is told
// with the angle kept, what stopped and the new points made.
void refine(Domain& d, const Switches& sw, const Scaled& sc, Rounds& rounds, const Again* again,
            bool freehold = true, bool mend = false) {
  bool wanted = sw.quality || sw.fixedarea || sw.vararea || sw.usertest;
  rounds.freehold = freehold;
  if (!wanted || d.cdt.dimension() < 2) return;
  std::vector<Vertex_handle> corners;
  numbercorners(d.cdt, corners);
  RefineRules rules;
  rules.maxarea = sw.fixedarea ? sc.area(sw.maxarea) : 0.0;
  rules.facebounds = sw.vararea;
  rules.usertest = sw.usertest;
  rules.shift = sc.shift;
  rules.corners = &corners;
  rules.keepsegments = sw.keepsegments;
  double angle = sw.quality ? std::max(0.0, sw.minangle) : 0.0;
  rules.minsine2 = sine2deg(std::min(angle, kSafeAngle));
  // Every round measures the corners against the angle asked, so that the
  // first leaves alone no triangle the last may not keep.
  if (sw.quality) rules.widecorner2 = sine2deg(std::min(angle, 60.0));
  // Points that fill a triangle too large to its bound leave triangles of
  // about the first round's angle; above 30 degrees the second round would
  // split most of them again (two to three times the triangles of
  // circumcentres, and its budget spent before the angle is met).
  rules.sizepoints = angle <= kSizePointAngle;
  // The output numbers its triangles with ints: bounds that ask for more
  // would run until memory ends.
  double needed = boundshares(d, rules).needed;
  if (needed > kMostTriangles) {
    lasterror = format("triangulate: the area bounds ask for more than %ld triangles", kMostTriangles);
    return;
  }
  const ThinParts thin = thinparts(d.cdt);
  std::size_t firstcap = firstbudget(d.cdt, needed, thin);
  // The rounds after the first, and the strips they fill, are budgeted on
  // the first round's budget with the strips beside segment ends counted as
  // wedges: in full they raised the second round's budget for a segment 0.4
  // long 3e-5 under a side from 108,866 points to 139,255, too few for the
  // grading away from it at 33 degrees (about 157,000) and enough to make it
  // try, and the round ran out where it held beside the strip.
  const std::size_t chosen = firstbudget(d.cdt, needed, thin, true);
  // A strip the asked angle cannot fill within the largest budget a round
  // is given is left unsplit in every round, not filled until a budget ends
  // it.
  if (sw.quality) {
    const std::size_t grant = secondbudget(chosen, chosen, thin.strips);
    for (int graded = 0; graded < 3; graded++) rules.thinstrip[graded] = thinneststrip(angle, grant, graded);
  }
  const FreeStrips free = sw.quality ? freestrips(d.cdt, rules.thinstrip[2]) : FreeStrips();
  rounds.freestrips = free.strips > 0;
  rounds.unfilled = thin.unfilled > 0;
  Stops &first = rounds.first, &second = rounds.second;
  // With more rounds to follow, the first leaves the user test's cap to
  // them and only learns whether the test asks the impossible.
  bool followed = sw.quality && rules.keepsegments == 0;
  refinewithin(d.cdt, rules, firstcap, kMostTriangles, !followed, first);
  if (!sw.quality) {
    std::string said = stopsaid(first, sc);
    // The user test's sizes are unknown here: a stop under it may miss them.
    if (!said.empty() && (rules.usertest || boundshares(d, rules).over > 0))
      warn(("Warning: refinement stopped at some places, the size bounds may be missed there: " + said + "; " +
            std::to_string(first.points) + " new points\n").c_str(), sw);
    else
      tellbudget(first, second, sw, sc);
    return;
  }
  double target = std::min(angle, 60.0);
  Angles got = reachedangles(d, corners, target);
  rounds.first_angle = rounds.last_angle = got.mendable;
  rounds.free_angle = got.free;
  rounds.loose_angle = got.loose;
  rounds.least = got.all;
  std::size_t before = d.cdt.number_of_vertices();
  rounds.firstvertices = before;
  // A size the user test asks that cannot be made would only spend the
  // second round's budget the same way.
  bool unmet = first.unreachable || first.asked > 0;
  bool sizes = sw.usertest && first.budget;
  // The first round ends by itself: one that spent its budget on a strip
  // too thin to count in full met a part asking for more points than the
  // guard allows, and a round at a larger angle would ask more still.
  // Elsewhere the second round may finish what the first left (two free
  // segments 1e-5 apart reach the angle there).
  bool spent = first.budget && !sw.usertest && thin.toothin;
  // Above 30 degrees a strip too thin for the angle (kAngleStrip) along a
  // segment with the domain on its far side can ask more points than any
  // budget the round may have: the mesh beyond that segment is graded from
  // the strip's pieces, at such an angle so slowly that the round spent its
  // budget there, and every try after it its own. Where the first run's
  // round did, a try made again leaves the triangles the strip makes bad as
  // the first round left them (RefineRules::holdedge2), and asks no more
  // than kReachAngle: above it, the grading from the pieces the strip holds
  // finds no end. A strip between two sides of the domain (a hole over a
  // side) has nothing beyond it to grade and is left to the rounds.
  Point strip;
  double facing = 0;
  const std::array<double, 3> graded = {{0.0, kAngleStrip, kAngleStrip}};
  // Only a strip the first round filled holds: one whose first round ran
  // out of its budget keeps thinner cells than the first round's angle,
  // which the held round cannot mend beside the strip's whole pieces (a
  // segment 5e-6 above a side under pq33 kept 18.1 degrees held, 27 in the
  // budget mesh). Nor one the first round filled beyond the budget the
  // rounds after it are counted on (`chosen`): that segment's round, which
  // now ends by itself, kept 20.7 degrees held under pq34 with 136,937
  // cells below, where the round and the tries after it keep 29.27 with
  // 96,905.
  const bool holdable = followed && !first.budget && before <= chosen && target > kSizePointAngle &&
                        got.mendable < target - 1e-9;
  rounds.thinstrip = holdable && thinstripat(d.cdt, corners, graded, rules.thinstrip, strip, facing);
  // The first run's round holds there at once where grading away from the
  // strip asks more points than its budget holds: it would only spend the
  // budget, and every try after it its own (a segment 1e-5 under a turned
  // square's side took 90 to 170 s under pq33 to come to the held round).
  // Only a strip between a side of the domain and a segment with the domain
  // beyond it: between free segments the held try is kept only where it
  // leaves no thinner triangle than the budget mesh (beside three staggered
  // ones 5e-5 apart it left pieces whole beside cells of 13.27 degrees).
  // Only from kReachAngle up and without area bounds, where the cost was
  // measured: below it, or with the points an area bound adds, the round
  // ends within its budget beside strips the estimate finds too costly (a
  // segment 0.2 long 1e-5 under a side meets 31 and 32 degrees in 174,039
  // and 226,928 cells, and 33 under pq34a0.001, where held it kept 20.7).
  // The strips beside segment ends that the rounds fill count in the
  // second round's budget up to kSizePointAngle: with a segment 0.9 long
  // 3e-5 above a side with the domain beyond both, the round ran out of four
  // times the first round's mesh (188,842 points) at 30 degrees, and ends
  // by itself in 403,830 cells. Above it the budget stays: the round weighs
  // what grading away from a strip costs against the room it leaves (held
  // strips, besidefreestrips()), and given this room two free segments 1e-5
  // apart tried the grading and ran out of it at 33.
  const double besides = target <= kSizePointAngle ? filledbesides(thin, rules.thinstrip) : 0;
  // Open narrow wedges count here as closed ones do, not in the grant that
  // chooses the strips the rounds fill: they hold no strip.
  // The narrow wedges of fans count only where the round asks up to
  // kReachAngle, where it ends: above it their points are spent without an
  // end, and the last try at kReachAngle after it has its own budget
  // counted so. The tries on a share of the budget keep theirs: given more,
  // one sparing what a fan of 20 segments 1e-6 radians apart makes bad
  // ended under pq34 with free triangles of 26.9 degrees, kept in place of
  // the last try's 33.
  const double roundasks = again && again->reach > 0 ? std::min(target, again->reach) : target;
  const bool fanbudget = roundasks <= kReachAngle && (again == nullptr || again->last);
  const int fanwedges = fanbudget ? narrowfanwedges(d.cdt, corners) : 0;
  std::size_t secondcap = secondbudget(before, chosen, thin.strips + thin.openwedges + besides, fanwedges);
  // Above kReachAngle a strip no round fills asks no points of its own, and
  // counted so the round spends them all without an end: a U of free
  // segments 1e-6 apart under pq34 spent 1,050,656 points in 30 s, and the
  // tries at kReachAngle after it, which end by themselves in about 13,600
  // as under pq33, were never made on so large a budget (kMostRemeshed).
  if (target > kReachAngle && thin.unfilled > 0) {
    const double filled = thin.strips - thin.unfilled + thin.openwedges + besides;
    secondcap = std::max(secondbudget(before, chosen, filled, fanwedges), std::min(secondcap, unfilledroom(before)));
  }
  double stripratio = kAngleStrip;
  bool costly = false;
  const bool measured = target >= kReachAngle - 1e-9 && !sw.fixedarea && !sw.vararea;
  if (holdable && again == nullptr && secondcap > before && measured) {
    const double beyond = gradedstripratio(std::min(target, kReachAngle), secondcap - before);
    const std::array<double, 3> unpaid = {{0.0, beyond, 0.0}};
    Point at;
    double along = 0;
    costly = thinstripat(d.cdt, corners, unpaid, rules.thinstrip, at, along);
    if (costly) {
      stripratio = std::max(stripratio, beyond);
      if (!rounds.thinstrip) strip = at, facing = along;
      rounds.thinstrip = true;
    }
  }
  const bool narrow = rounds.thinstrip && (costly || (again != nullptr && again->holdstrip));
  if (followed && !unmet && !spent && (got.mendable < target - 1e-9 || sizes)) {
    double asked = again && again->reach > 0 ? std::min(target, again->reach) : target;
    if (narrow) {
      asked = std::min(asked, kReachAngle);
      rules.holdedge2 = kHeldStrip * facing * kHeldStrip * facing;
      rules.heldsine2 = sine2deg(kSafeAngle);
      for (int k = 1; k < 3; k++) rules.thinstrip[k] = std::max(rules.thinstrip[k], kAngleStrip);
      rounds.heldstrip = true;
    }
    rules.minsine2 = asked >= 60.0 ? 1.0 : sine2deg(asked);
    rules.clusters = false;
    rules.pinned = again != nullptr && again->pinned;
    rules.spare = again != nullptr && again->spare;
    rules.offcentres = again != nullptr && again->offcentres;
    rules.farpieces = again != nullptr && again->farpieces;
    rules.even = again != nullptr && again->even;
    // On shells every wedge at a fan's point comes to pieces of one length,
    // and a triangle splitting one no narrower than the asked angle is
    // refined as a polygon's corner would be.
    rules.widewedges = (rules.even && again->wide) || rules.pinned;
    rules.thinwedges = rules.widewedges && again->thin;
    rules.passedwedges = rules.thinwedges && again->passed;
    rules.belowinput = rules.thinwedges && again->belowinput;
    rules.junctions = rules.spare && again->junctions;
    rules.freeends = rules.spare && again->freeends;
    // Above the safe angle, filling a closed wedge between inner segments
    // whose corner or far ends lie inside the domain (a fan whose far ends
    // are joined) splits its two sides against each other at ever smaller
    // offsets, seeded by the points the domain around it puts on its outer
    // sides: such a wedge keeps the first round's shells, triangles of about
    // its own angle.
    rules.fillclosed = target <= kSafeAngle;
    // A size the user test asks is met in this round too: the first round
    // left the cap to it, so the mesh before it may hold a small part of
    // what the size asks, and a budget of four times that ran out on
    // ordinary sizes, the angle then settled at the safe one without a
    // reason.
    // Made again, the round ends by itself well within a quarter of that
    // budget where it can end at all (off-centres above 33 degrees may need
    // a tenth more: see remeshed()).
    std::size_t cap = secondcap;
    rounds.secondcap = cap;
    bool raise = sizes;
    if (again) {
      // The try on shells comes last and once (pinnedafter()), as does the
      // one at kReachAngle (reachedafter()): under the user test too it has
      // its share of the round's budget, not a quarter of the points the
      // first run's round made, which, where that round ended by itself in
      // a few points, leaves it none to end with.
      Switches plain;
      cap = trycap(before, cap, again->pinned || again->last ? plain : sw, again->points, again->share);
      raise = raise && !sw.usertest;
    }
    if ((!again || again->heldfree) && freehold) cap = besidefreestrips(free, asked, before, cap, rules, second);
    // Where the first run's round does not hold beside such strips, its
    // budget is what the try at kReachAngle after it would be granted there
    // (reachedstripsbudget()): four free segments 1e-4 apart, 0.6 to 0.45
    // long, their ends staggered by 0.03, ran the round out of 133,841
    // points under pq33 keeping free cells of 20.9 degrees, where it ends by
    // itself at 33 with 294,245.
    if (!again && freehold && second.held == 0)
      cap = std::max(cap, freestripsgrant(free, asked, before, std::max(cap, kMostRemeshed)));
    if (!again && freehold) {
      RefineRules atreach = rules;
      Stops held;
      besidefreestrips(free, kReachAngle, before, secondcap, atreach, held);
      rounds.reachholds = held.held > 0;
    }
    if (!again) cap = std::max(cap, gradedbesides(thin, rules, asked, before, narrow || second.held > 0));
    const std::size_t share = cap;
    if (again && again->atreach) cap = reachedstripsbudget(free, thin, rules, asked, before, cap, narrow);
    bool met = refinewithin(d.cdt, rules, cap, kMostTriangles, raise, second);
    rounds.beyondshare = met && d.cdt.number_of_vertices() > share;
    // A try made again that ran out of its budget is not kept: the angle is
    // not settled for it.
    if (!met && second.budget && !again) {
      rules.minsine2 = sine2deg(std::min(angle, kSafeAngle));
      rules.clusters = true;
      rules.fillclosed = true;
      // A size found out of reach is not asked again: the angle is settled.
      rules.usertest = rules.usertest && !second.unreachable && second.asked == 0;
      // At the safe angle the round is sure to end, but a strip far thinner
      // than it is long asks a point for every width along it (millions of
      // points and gigabytes for a gap of 1e-7): twice the larger of the
      // rounds' budgets, on top of the mesh it settles, bounds it, told as
      // the others are (a gap of 1e-6 settles with about one such budget).
      // The user test's cap is raised where its sizes ask, as before.
      std::size_t settlecap = rules.usertest ? 0 : d.cdt.number_of_vertices() + 2 * std::max(firstcap, cap);
      met = refinewithin(d.cdt, rules, settlecap, kMostTriangles, true, second) && rules.usertest;
    }
    if (mend && (met || !again)) rounds.mended = mendround(d.cdt, rules, target, cap, before, second);
    // The rounds before left the user test's cap to the last, which met it.
    if (sizes && met) first.budget = second.budget = false;
    got = reachedangles(d, corners, target);
    rounds.last_angle = got.mendable;
    rounds.free_angle = got.free;
    rounds.loose_angle = got.loose;
    rounds.least = got.all;
    rounds.inputangle = smallestinputangle(d.cdt, corners);
    // Without the user test only a floor that left free triangles thinner
    // than the asked angle and any angle of the input counts: at the tips
    // of a star, too, pieces are left too small to split, and the tries
    // after it (each a run again) never did better there.
    // A floor at a fan's point counts too: the fan passed split pieces on
    // down to it (a fan of 10 degrees on the domain's edge kept half its
    // cells within 1e-6 of that edge, pieces of 1e-12 at its point).
    const double floorangle = std::min(target, rounds.inputangle) * (1 - 1e-6);
    rounds.floored = second.count[Stops::kTiny] > 0 &&
                     (sw.usertest || got.mendable < floorangle ||
                      nearfanpoint(d.cdt, corners, second.first[Stops::kTiny]));
  }
  if (got.all >= target - 1e-9) {
    tellbudget(first, second, sw, sc);
    return;
  }
  char buf[600];
  // A triangle at such a corner whose third corner refinement made (past
  // the far ends of the wedge) is left too, though thinner than any angle
  // of the input.
  double input = smallestinputangle(d.cdt, corners);
  // Without such a corner (none below 60 degrees) there is none to name.
  bool leftthinner = input < 90 && got.made && got.all < input * (1 - 1e-6);
  if (got.mendable >= target - 1e-9) {
    if (!leftthinner)
      std::snprintf(buf, sizeof buf,
                    "Warning: the smallest angle %g was not reached: the mesh keeps %.4g degrees, at angles of "
                    "the input that no new point can widen\n",
                    angle, got.all);
    else
      std::snprintf(buf, sizeof buf,
                    "Warning: the smallest angle %g was not reached: the mesh keeps %.4g degrees, in triangles "
                    "left as they are at corners where segments of the input meet at less than 60 degrees, the "
                    "least of them at %.4g degrees\n",
                    angle, got.all, input);
    warn(buf, sw);
    tellbudget(first, second, sw, sc);
    return;
  }
  // Under Y no new point splits a kept segment: with an area bound the
  // triangles on it must be flat, whatever the input.
  char mendable[240];
  if (!leftthinner)
    std::snprintf(mendable, sizeof mendable, " (%.4g where the input does not fix the angle)", got.mendable);
  else
    std::snprintf(mendable, sizeof mendable,
                  " (%.4g where the input does not fix the angle; the thinnest left as they are at corners where "
                  "segments of the input meet at less than 60 degrees, the least of them at %.4g degrees)",
                  got.mendable, input);
  const char* forced = !sw.keepsegments ? mendable
                       : sw.fixedarea || sw.vararea ? ", which the segments kept whole (Y) and the area bound force"
                                                    : ", which the segments kept whole (Y) force";
  std::snprintf(buf, sizeof buf,
                "Warning: the smallest angle %g was not reached: the mesh keeps %.4g degrees%s; refinement made %ld "
                "new points in the first round and %ld in the second",
                angle, got.all, forced, (long)first.points, (long)second.points);
  std::string text = buf;
  std::string said = stopsaid(first, sc), later = stopsaid(second, sc);
  if (!said.empty()) text += "; the first round stopped where " + said;
  if (!later.empty()) text += "; the second round stopped where " + later;
  if (rounds.heldstrip) {
    std::snprintf(buf, sizeof buf,
                  "; a strip of the domain near %.17g, %.17g is narrower than 1/%g of the length along which its "
                  "two sides face each other: the angle asked would need pieces there about as short as its "
                  "width, and points graded away from them at that angle far beyond the rest of the mesh; the "
                  "second round left as they were the triangles whose shortest edge is below %.3g, and asked at "
                  "most %g degrees elsewhere",
                  sc.unscaled(strip.x()), sc.unscaled(strip.y()), 1 / stripratio, sc.unscaled(kHeldStrip * facing),
                  std::min(target, kReachAngle));
    text += buf;
  }
  if (again && again->reach > 0 && again->reach < target) {
    std::snprintf(buf, sizeof buf,
                  "; the second round asked %g degrees: at %g it found no end%s, and above %g refinement is not sure "
                  "to end",
                  again->reach, angle, input < 90 ? " about the input's small angles" : "", again->reach);
    text += buf;
  }
  warn((text + "\n").c_str(), sw);
}

// The triangles of the domain, and how many lie below `angle` degrees.
struct Tally {
  long cells = 0, below = 0;
  // Where counted (tally()'s `thin`): how many lie below 20 and 30 degrees
  // and below `angle`, of all, and, with Thin::kFree, of those no corner of
  // the input narrower than `angle` stands on (else none).
  long under[3] = {}, freeunder[3] = {};
};

// What tally() counts besides the cells and those below the angle.
enum class Thin {
  kNone,
  kAll,   // Tally::under
  kFree,  // Tally::under and Tally::freeunder
};

// The corners of a refined domain by their number (VertexData::corner).
std::vector<Vertex_handle> cornersof(const Cdt& cdt) {
  std::vector<Vertex_handle> corners;
  for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
    const int at = v->info().corner;
    if (at < 0) continue;
    if ((int)corners.size() <= at) corners.resize(at + 1);
    corners[at] = v;
  }
  return corners;
}

Tally tally(const Domain& d, double angle, Thin thin = Thin::kNone) {
  Tally t;
  double least = sine2deg(angle) * (1 - 1e-12);
  const double bounds[3] = {sine2deg(20) * (1 - 1e-12), sine2deg(30) * (1 - 1e-12), least};
  const bool counted = thin != Thin::kNone, freed = thin == Thin::kFree;
  const std::vector<Vertex_handle> corners = freed ? cornersof(d.cdt) : std::vector<Vertex_handle>();
  const double wide = sine2deg(angle);
  for (auto f = d.cdt.finite_faces_begin(); f != d.cdt.finite_faces_end(); ++f) {
    if (!f->is_in_domain()) continue;
    t.cells++;
    const double s = sine2(f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point());
    t.below += s < least;
    if (!counted || !(s < bounds[2] || s < bounds[1])) continue;
    bool free = freed;
    for (int k = 0; k < 3 && free; k++) free = !narrowcorner(d.cdt, corners, f->vertex(k), wide);
    for (int k = 0; k < 3; k++) {
      t.under[k] += s < bounds[k];
      t.freeunder[k] += free && s < bounds[k];
    }
  }
  return t;
}

// The parts of "better than the mesh it would replace" a try made after a
// kept mesh (or after the first run alone) is held to, each angle with a
// slack of 1e-9 degrees; a caller names the parts it asks.
enum Outdoes : unsigned {
  kWidensFree = 1u << 0,   // a wider free angle (Rounds::free_angle)
  kKeepsFree = 1u << 1,    // a free angle no thinner
  kKeepsLeast = 1u << 2,   // a least angle no thinner (Rounds::least)
  kKeepsLoose = 1u << 3,   // a loose angle no thinner (Rounds::loose_angle)
  kNoMoreCells = 1u << 4,  // no more triangles
  kNoMoreBelow = 1u << 5,  // no more triangles below the asked angle
  // No more below 20 or 30 degrees or the asked angle, of all or of the
  // free (Tally::under, Tally::freeunder: tallies counted with Thin::kFree).
  kNoMoreThin = 1u << 6,
};
// widening(): widens the free angle, leaves least and loose no thinner.
const unsigned kWidens = kWidensFree | kKeepsLeast | kKeepsLoose;
// reachedafter(): widens the free angle, leaves loose no thinner, and
// keeps no more cells, nor more below the asked angle.
const unsigned kReaches = kWidensFree | kKeepsLoose | kNoMoreCells | kNoMoreBelow;
// reachedafter() over a mesh that ran out of its budget: a free angle no
// thinner, up to kReachAngle, in place of a wider one, and no more cells
// below any angle tallied, of all or of the free.
const unsigned kReachesEnded = kKeepsFree | kKeepsLoose | kNoMoreCells | kNoMoreBelow | kNoMoreThin;

// True when `is` counts no more triangles than `was` below any of the
// angles Tally::under and Tally::freeunder count at (the free ones where
// both were counted with Thin::kFree).
bool nomorethin(const Tally& is, const Tally& was) {
  for (int k = 0; k < 3; k++)
    if (is.under[k] > was.under[k] || is.freeunder[k] > was.freeunder[k]) return false;
  return true;
}

// True when the try's mesh (its rounds `r`, its triangles `is` counted at
// the asked angle where a part counts them) holds every part `asks` names
// beside the mesh it would replace (`now`, `was`). Each try after the first
// run is held to the mesh kept so far, not to the first run's, so the order
// of the tries tells what is kept: reachedafter() comes before
// fartherafter(), as in the other order a closed fan of 20 segments 1e-8
// radians apart under pq34u kept a free cell of 31.2 degrees. A free angle
// kept (kKeepsFree) need be no wider than `freefloor`.
bool outdoes(const Rounds& r, const Tally& is, const Rounds& now, const Tally& was, unsigned asks,
             double freefloor = 90) {
  const double slack = 1e-9;
  return (!(asks & kWidensFree) || r.free_angle > now.free_angle + slack) &&
         (!(asks & kKeepsFree) || r.free_angle >= std::min(now.free_angle, freefloor) - slack) &&
         (!(asks & kKeepsLeast) || r.least >= now.least - slack) &&
         (!(asks & kKeepsLoose) || r.loose_angle >= now.loose_angle - slack) &&
         (!(asks & kNoMoreCells) || is.cells <= was.cells) && (!(asks & kNoMoreBelow) || is.below <= was.below) &&
         (!(asks & kNoMoreThin) || nomorethin(is, was));
}

// True when `a` ran out of its budget keeping a triangle that no corner of
// the input narrower than the asked angle stands on (Rounds::loose_angle)
// thinner than `free`, the free angle `b` is held to, and `b`, which
// misses `free`, keeps none thinner than that: `b` may then be held to
// that angle instead. The budget mesh's own cell shows what its points
// bought there: in a fan of 7-degree wedges, between shells twice as far
// apart, a piece halved on one side and not on the other keeps cells of
// 13.5 degrees, and more points only chase the split round the fan (an
// open fan of 24 segments 7 degrees apart under pq34 kept 13.5 with its
// budget of 10,208 points, with four times and with twenty times that, the
// last down to the split floor). Beside an open fan of 30 such segments
// the budget mesh kept 13.5 in 20,944 cells, 1,522 below 34, where the try
// sparing what the fan's angle makes bad at 33 ends in 1,522 cells, 161
// below 34, at 19.68 beside such a piece.
bool looserfloor(const Rounds& rb, const Rounds& ra, double free) {
  return ra.second.budget && rb.last_angle < free - 1e-9 && ra.loose_angle < free - 1e-9 &&
         rb.loose_angle >= ra.loose_angle - 1e-9;
}

// True when the mesh `b` (its rounds `rb`) ended by itself and is no worse
// than `a`: no thinner triangle, none thinner that the input does not fix,
// no more triangles below the asked angle (below `tallied` where given),
// and no more than half as many triangles again. Where `a` ran out of its budget (or, under the user
// test, went down to the split floor), its free triangles owe their shape
// to the points spent, not to an end the angle set: `b` may
// keep thinner ones, down to the smallest angle at which segments of the
// input meet (the triangles round such an angle may stay below the asked
// one) but never below the angle the first round makes sure of, rather
// than leave the run to end on its budget: a fan with a 2-degree wedge
// beside it once kept free triangles of 7.9 degrees that way. Nor need `b`
// keep its thinnest triangle wider than the smallest angle at which
// segments of the input meet, where `a` ran out of its budget or went down
// to the split floor: pieces there so short that their rounding widened
// that angle (15.001 degrees at a fan of 15, 10.0004 at a wedge of 10 on the
// domain's edge) are the points spent, not a better mesh. With `loosely`:
// true only where `b` is so held to the looser floor of looserfloor(), and
// keeps no more triangles than `a` below 20 and 30 degrees either, of all
// (Thin::kAll): a try weighed by one least angle alone left more cells
// below them about closed fans.
bool better(const Domain& b, const Rounds& rb, const Domain& a, const Rounds& ra, const Switches& sw,
            double tallied = 0, bool loosely = false) {
  const double floor = std::max(ra.inputangle, kSafeAngle);
  double free = ra.second.budget || ra.floored ? std::min(ra.last_angle, floor) : ra.last_angle;
  double least = ra.second.budget || ra.floored ? std::min(ra.least, ra.inputangle * (1 - 1e-9)) : ra.least;
  const bool loosened = loosely && looserfloor(rb, ra, free);
  if (loosely && !loosened) return false;
  if (loosened) free = ra.loose_angle;
  if (rb.second.budget || rb.last_angle < free - 1e-9 || rb.least < least - 1e-9) return false;
  double angle = std::min(tallied > 0 ? tallied : sw.minangle, 60.0);
  const Thin thin = loosened ? Thin::kAll : Thin::kNone;
  const Tally ta = tally(a, angle, thin), tb = tally(b, angle, thin);
  if (tb.below > ta.below || tb.cells > 1.5 * ta.cells) return false;
  return !loosened || nomorethin(tb, ta);
}

// True when the try at kReachAngle with circumcentres `b` (its rounds
// `rb`) ended by itself where the mesh `a` (its rounds `ra`) ran out of its
// budget, and keeps no thinner triangle, none thinner where the input does
// not fix the angle, and no more cells than `a` below 20 and 30 degrees and
// the asked angle, of all and of the free: better() would refuse it for
// its cells alone, which there are what the grading at that angle asks,
// not the points spent. Beside a segment 0.6 long 5e-6 above a side under
// pq34 the try ends at 33 degrees in 1,600,240 cells, 84,028 below 34 and
// none below 30, where the budget mesh left 1,013,370 at 29.27, 96,905
// below 34.
bool endsthinner(const Domain& b, const Rounds& rb, const Domain& a, const Rounds& ra, const Switches& sw) {
  if (!ra.second.budget || rb.second.budget) return false;
  const double angle = std::min(sw.minangle, 60.0);
  const Tally was = tally(a, angle, Thin::kFree), is = tally(b, angle, Thin::kFree);
  return outdoes(rb, is, ra, was, kKeepsFree | kKeepsLeast | kKeepsLoose | kNoMoreBelow | kNoMoreThin);
}


// True when the try at kReachAngle `b` (its rounds `rb`), about a small
// input angle, meets that angle on every free triangle by itself where the
// first run's mesh `a` (its rounds `ra`) ran out of its budget, keeps no
// triangle no narrow corner stands on thinner than that mesh or the
// smallest angle at which segments of the input meet (a cell spanning a
// wedge away from its corner keeps that angle; the budget mesh's wider one
// there, 7.8e-6 degrees in a fan 1e-7 radians apart, is the rounding of
// pieces split short), and, counted at kReachAngle, no more cells, nor more
// below 20, 30 and kReachAngle degrees, of all and of the free. Between
// kReachAngle and the asked angle the budget mesh's cells are the points it
// spent, not an end: about a free fan of three segments 1e-6 radians apart
// under pq34 it kept 25,749 cells, 455 below 34 and 199 below 20, where the
// try ends in 17,388 at 33, 535 below 34 but 170 below 20. Where the budget
// mesh keeps free triangles below kReachAngle itself, its points ran out
// before the grading the try finishes: the try is kept with up to half as
// many cells again and no thinner triangle than that mesh's or the input's
// angle (a free fan of eight segments 1e-9 radians apart under pq34: 35,688
// cells, every free one at 33, where the budget mesh kept 31,958 with free
// ones of 31.57). A try that stops short of kReachAngle is no such end:
// about closed fans it would lower the free angle the budget mesh kept.
bool endsatreach(const Domain& b, const Rounds& rb, const Domain& a, const Rounds& ra) {
  if (!ra.second.budget || !(ra.inputangle < 90) || rb.second.budget || !(rb.free_angle >= kReachAngle - 1e-9))
    return false;
  // With better()'s slack: pieces so short at a fan's point round their
  // cells' angles far beyond the last place of the coordinates. Inside a
  // wedge narrower than refinement fills (kNarrow2) a cell across it keeps
  // the wedge's angle only where its corners on the two sides lie at about
  // one distance from the wedge's corner: a cell with a corner on one side
  // and a piece of the other more than twice as long as that distance is
  // thinner (about a fan of twelve segments 1e-9 radians apart on a square's
  // side under pq34 the try ends by itself at 33 on every free cell with one
  // 3 % thinner than the wedge, and the run kept the budget mesh, free
  // cells of 31.4 degrees). Such a cell may keep half the wedge's angle.
  const double narrow = sine2deg(ra.inputangle) < kNarrow2 ? 0.5 : 1.0;
  const double input = ra.inputangle * (1 - 1e-9) * narrow, slack = 1e-9;
  if (!(rb.loose_angle >= std::min(ra.loose_angle, input) - slack)) return false;
  const Tally was = tally(a, kReachAngle, Thin::kFree), is = tally(b, kReachAngle, Thin::kFree);
  if (ra.free_angle < kReachAngle - 1e-9 && rb.least >= std::min(ra.least, input) - slack &&
      is.cells <= 1.5 * was.cells)
    return true;
  return outdoes(rb, is, ra, was, kReachesEnded & ~kKeepsLoose, kReachAngle);
}

// True when the try at kReachAngle `b` (its rounds `rb`), on an input where
// no segments meet at a small angle, ended by itself with every triangle
// at that angle where the first run's mesh `a` (its rounds `ra`) ran out of
// its budget. Where that mesh keeps triangles below kReachAngle, its cells
// between kReachAngle and the asked angle are the points it spent, not an
// end, and the try's are what the grading to kReachAngle asks, however many
// more (four free segments 1e-4 apart with staggered ends under pq35:
// 588,390 cells at 33 degrees, as under pq34, where the budget mesh kept
// 267,665 at 20.9). Where it keeps none, its wider angle is the points
// spent too, and the try stands in for it with no more cells (two free
// segments 1e-4 apart turned 45 degrees under pq35: 180,553 cells at 33,
// where the budget mesh kept 248,947 at 33.38). Not where a round asking
// kReachAngle holds beside strips between free segments: a run asking
// kReachAngle ends there as heldfreeafter() does (three such segments 5e-5
// apart under pq34: 144,292 cells held, where the try took 1,567,233 and
// six times as long).
bool reachesoverbudget(const Domain& b, const Rounds& rb, const Domain& a, const Rounds& ra) {
  if (ra.inputangle != 90 || ra.reachholds || !ra.second.budget || rb.second.budget ||
      !(rb.free_angle >= kReachAngle - 1e-9) || !(rb.least >= std::min(ra.least, kReachAngle) - 1e-9))
    return false;
  return ra.free_angle < kReachAngle - 1e-9 || tally(b, kReachAngle).cells <= tally(a, kReachAngle).cells;
}

// True when the try at kReachAngle `b` (its rounds `rb`), on an input where
// no segments meet at a small angle but a strip is too thin for any round
// to fill (Rounds::unfilled), ended by itself where the first run's mesh `a`
// (its rounds `ra`) ran out of its budget, with no more cells, nor more
// below 20, 30 and kReachAngle degrees. The thinnest cells of both lie
// across that strip, as thin as its whole pieces are long: the budget
// mesh's wider ones are the points spent, not an end (a U of free segments
// 1e-6 apart under pq34: 1,050,656 points on the old budget at 0.004
// degrees, where the off-centres at kReachAngle end by themselves in 13,579
// points at 0.0015, as a run under pq33 does, beside a budget mesh of 42,560
// at 0.003).
bool endsbesideunfilled(const Domain& b, const Rounds& rb, const Domain& a, const Rounds& ra) {
  if (!ra.unfilled || ra.inputangle != 90 || !ra.second.budget || rb.second.budget) return false;
  const Tally was = tally(a, kReachAngle, Thin::kAll), is = tally(b, kReachAngle, Thin::kAll);
  return outdoes(rb, is, ra, was, kNoMoreCells | kNoMoreBelow | kNoMoreThin);
}

// The run made again from the input as `how` says, whatever it leaves; its
// rounds and warnings in `retried` and `told`.
std::unique_ptr<Domain> tryagain(const triangulateio& in, const Switches& sw, const Scaled& sc, const Again& how,
                                 Rounds& retried, std::string& told, bool mend = false) {
  std::unique_ptr<Domain> again(new Domain);
  retried = Rounds();
  told.clear();
  makedomain(in, sw, *again);  // made once already: it cannot fail now
  HeldWarnings hold(told);
  refine(*again, sw, sc, retried, &how, true, mend);
  retried.made = how;
  retried.retried = true;
  return again;
}

// The first try retry() refused that better() keeps loosely, with its
// rounds and warnings: it stands in for the run only where the tries after
// it keep none (remeshed()). Kept at once, it would stop the tries after it
// from replacing the budget mesh with a better one: about a fan of 16
// segments 6 degrees apart under pq34 it ends in 247 cells, 56 below 20
// degrees, where the try at 33 after it ends in 1,937, 45 below 20, and
// every free cell at 33.
struct Aside {
  std::unique_ptr<Domain> mesh;
  Rounds rounds;
  std::string told;
};

// Where the running remeshed() sets its try aside (null: none).
thread_local Aside* aside = nullptr;

// Sets tries aside in `into` while it lives.
struct SetAside {
  explicit SetAside(Aside& into) : outer(aside) { aside = &into; }
  ~SetAside() { aside = outer; }
  Aside* outer;
};

// The run made again from the input, its second round leaving alone the
// triangles a small input angle makes bad (`even`: but splitting the longer
// of two uneven pieces at such an angle; `points`: what the first run's
// second round made): the mesh when it ends by itself no worse than `d`
// (its rounds `rounds`), else null; the try's rounds and warnings in
// `retried` and `told`.
std::unique_ptr<Domain> retry(const triangulateio& in, const Switches& sw, const Scaled& sc, const Domain& d,
                              const Rounds& rounds, const Again& how, Rounds& retried, std::string& told) {
  std::unique_ptr<Domain> again = tryagain(in, sw, sc, how, retried, told);
  // Off-centres asking less than the asked angle leave many cells between
  // the two, each counted against them at the asked one: they are counted
  // at the angle they asked.
  const double tallied = how.offcentres || how.atreach ? how.reach : 0;
  if (!lasterror.empty()) return nullptr;
  // Where it ended only on the points granted beyond its share, those
  // points buy no more cells below the asked angle than the mesh it
  // replaces: beside two free segments 5e-5 apart with staggered ends,
  // under pq35, the try at 33 ends with 12,789 cells below 35 where the
  // budget mesh left 12,657. A try at kReachAngle that meets it on every
  // triangle where the budget mesh does not (reachesoverbudget()) is an end
  // that mesh never was, and is kept.
  if (retried.beyondshare)
    return endsthinner(*again, retried, d, rounds, sw) || (how.atreach && reachesoverbudget(*again, retried, d, rounds))
               ? std::move(again)
               : nullptr;
  if (better(*again, retried, d, rounds, sw, tallied)) return again;
  if (how.atreach && (endsthinner(*again, retried, d, rounds, sw) || endsatreach(*again, retried, d, rounds) ||
                      reachesoverbudget(*again, retried, d, rounds)))
    return again;
  if (how.reach == kReachAngle && endsbesideunfilled(*again, retried, d, rounds)) return again;
  if (aside != nullptr && !aside->mesh && better(*again, retried, d, rounds, sw, tallied, true)) {
    aside->mesh = std::move(again);
    aside->rounds = retried;
    aside->told = told;
  }
  return nullptr;
}

// The try `how` after the kept try `kept` (its rounds and warnings in
// `retried` and `told`): the one to keep. Only a wider free angle pays for
// the change: one no worse alone only moves the cells about.
std::unique_ptr<Domain> widerafter(const triangulateio& in, const Switches& sw, const Scaled& sc,
                                   std::unique_ptr<Domain> kept, const Again& how, Rounds& retried,
                                   std::string& told) {
  const Rounds keptrounds = retried;
  const std::string keptsaid = told;
  std::unique_ptr<Domain> next = retry(in, sw, sc, *kept, keptrounds, how, retried, told);
  if (!lasterror.empty()) return next;
  if (next && retried.last_angle > keptrounds.last_angle + 1e-9) return next;
  retried = keptrounds;
  told = keptsaid;
  return kept;
}

// After a kept last try `kept` (null: none) that still leaves a free
// triangle thinner than any angle of the input, the try that spares less
// about a fan's point (a fan's point spares only where its wedges pass a
// split on, a triangle only inside a wedge that spares it or at that
// wedge's corner), kept where it widens the free angle: the one to keep.
// The far ends of a closed wheel (a rim meeting a spoke at 48.8 degrees,
// the next rim at 103) and the open side of a fan's first segment spared
// free triangles of 25.1 under a wheel of 27.7 and of 25.6 under a fan
// whose least angle is 32.5.
std::unique_ptr<Domain> passedafter(const triangulateio& in, const Switches& sw, const Scaled& sc,
                                    std::unique_ptr<Domain> kept, Again how, Rounds& retried, std::string& told) {
  if (!kept || !lasterror.empty() || !retried.belowinput()) return kept;
  how.wide = how.thin = how.passed = true;
  return widerafter(in, sw, sc, std::move(kept), how, retried, told);
}

// The last try (every corner measured against the asked angle, triangles
// thinner than their wedge refined) after the kept try `even` (its rounds
// and warnings in `retried` and `told`): the one to keep.
std::unique_ptr<Domain> thinafter(const triangulateio& in, const Switches& sw, const Scaled& sc,
                                  std::unique_ptr<Domain> even, Again how, Rounds& retried, std::string& told) {
  how.wide = how.thin = true;
  std::unique_ptr<Domain> thin = widerafter(in, sw, sc, std::move(even), how, retried, told);
  return passedafter(in, sw, sc, std::move(thin), how, retried, told);
}

// The try that splits the longer of two uneven pieces at a small corner
// (`how`: the try it follows, its points and angle), kept as retry()
// keeps it. Where it is not kept, the try is made once more refining the
// triangles at corners whose segments meet at no less than the angle each
// round asks (the first round's 20.7 degrees, where the last asks more):
// the far ends of a closed ragged fan meet at such angles, and a triangle
// there thinner than the corner (16.5 degrees at a corner of 47) owes its
// shape to the points beside it, not to the input. Where that is not kept
// either, the last try refines too the triangles away from a fan's point
// thinner than its wedge (24 degrees in one of 25.9, between a shell and a
// point halfway to a far end of one side), which owe their shape to the
// pieces on the two sides: made in the try before, it chased the far ends
// of closed ragged fans that the corners refined there end. Where that
// ends by itself, not kept for a free triangle thinner than any angle of the
// input, it is made once more refining such triangles too where they stand
// on pieces between new points (beside an open fan's outer segment, on its
// open side). Where the try
// that splits the longer piece is kept but leaves a free triangle thinner
// than any angle of the input, the last try is made after it and kept
// where it does better and widens that angle: an open fan whose wedges of
// 27.5 to 37.6 degrees end on pieces of unequal length kept free triangles
// of 23.9 degrees beside the fan's point, stopped by the pieces there,
// which the last try mends.
std::unique_ptr<Domain> evenretry(const triangulateio& in, const Switches& sw, const Scaled& sc, const Domain& d,
                                  const Rounds& rounds, Again how, Rounds& retried, std::string& told) {
  how.even = true;
  std::unique_ptr<Domain> even = retry(in, sw, sc, d, rounds, how, retried, told);
  if (even && lasterror.empty() && retried.belowinput())
    return thinafter(in, sw, sc, std::move(even), how, retried, told);
  // One that ran out of its budget would not end sooner with more to split.
  if (even || !lasterror.empty() || retried.second.budget) return even;
  how.wide = true;
  std::unique_ptr<Domain> wide = retry(in, sw, sc, d, rounds, how, retried, told);
  if (wide || !lasterror.empty() || retried.second.budget) return wide;
  how.thin = true;
  std::unique_ptr<Domain> thin = retry(in, sw, sc, d, rounds, how, retried, told);
  if (thin) return passedafter(in, sw, sc, std::move(thin), how, retried, told);
  if (!lasterror.empty() || retried.second.budget || !retried.belowinput()) return thin;
  how.belowinput = true;
  return retry(in, sw, sc, d, rounds, how, retried, told);
}

// After the try `tried` made as `how` says (null: given up; its rounds and
// warnings in `retried` and `told`), the one that splits the longer of two
// uneven pieces at a small corner where it may do better: the try to keep.
std::unique_ptr<Domain> evened(const triangulateio& in, const Switches& sw, const Scaled& sc, const Domain& d,
                               const Rounds& rounds, const Again& how, std::unique_ptr<Domain> tried,
                               Rounds& retried, std::string& told) {
  // The first run ran out of its budget and the try ran out of its own, or
  // ended by itself, only thinner (kept or not: a free angle still no
  // smaller than the input's keeps it): the try that splits the longer piece
  // is kept where it keeps the budget mesh's free angle, or does better than
  // the try. A try that ran out too left the uneven pieces at the corner
  // chasing each other as the first run did. Without the user test, a try
  // not kept beside a first run that went down to the split floor or ran
  // out may still have left uneven pieces at the corner: more cells below
  // the angle there than the floor's few thin ones at the fan's point (7
  // beside 5 on an open fan, whose first run split down to 1e-11 from its
  // point). Under the test such tries cost a first round at the sizes each
  // and ended no better.
  bool uneven = lasterror.empty() && (rounds.second.budget || rounds.floored) &&
                ((!tried && !sw.usertest) || retried.second.budget || retried.last_angle < rounds.last_angle - 1e-9);
  if (uneven) {
    Rounds evenrounds;
    std::string evensaid;
    std::unique_ptr<Domain> even = evenretry(in, sw, sc, d, rounds, how, evenrounds, evensaid);
    if (!even) return tried;
    if (tried && evenrounds.last_angle < rounds.last_angle - 1e-9 && !better(*even, evenrounds, *tried, retried, sw))
      return tried;
    retried = evenrounds;
    told = evensaid;
    return even;
  }
  if (!tried) return tried;
  // A try kept that leaves a triangle the input does not fix thinner than
  // any angle of the input.
  if (!retried.belowinput()) return tried;
  Rounds evenrounds;
  std::string evensaid;
  std::unique_ptr<Domain> even = evenretry(in, sw, sc, *tried, retried, how, evenrounds, evensaid);
  if (!even) return tried;
  retried = evenrounds;
  told = evensaid;
  return even;
}

// The try `again` (null: none) with its rounds and warnings in place of
// the first run's, which is emptied.
std::unique_ptr<Domain> kept(std::unique_ptr<Domain> again, const Rounds& retried, const std::string& told,
                             Domain& d, Rounds& rounds, std::string& held) {
  if (!again) return again;
  rounds = retried;
  held = told;
  d.cdt.clear();
  return again;
}

// True when the input has a junction: a point where more than two segments
// meet, two of them at less than 60 degrees, and two next to each other
// round it at 60 or more but less than twice `degrees`, the asked angle.
bool junctionin(const triangulateio& in, double degrees) {
  std::vector<std::vector<double> > around(in.numberofpoints);
  for (int k = 0; k < in.numberofsegments; k++) {
    int a = in.segmentlist[2 * k] - 1, b = in.segmentlist[2 * k + 1] - 1;
    if (a == b) continue;
    const double dx = in.pointlist[2 * b] - in.pointlist[2 * a], dy = in.pointlist[2 * b + 1] - in.pointlist[2 * a + 1];
    around[a].push_back(std::atan2(dy, dx));
    around[b].push_back(std::atan2(-dy, -dx));
  }
  const double small = M_PI / 3, wide = 2 * degrees * M_PI / 180;
  for (std::vector<double>& t : around) {
    if (t.size() < 3) continue;
    std::sort(t.begin(), t.end());
    bool narrow = false, between = false;
    for (std::size_t i = 0; i < t.size(); i++) {
      double gap = i + 1 < t.size() ? t[i + 1] - t[i] : t[0] + 2 * M_PI - t[i];
      narrow = narrow || gap < small;
      between = between || (gap >= small && gap < wide);
    }
    if (narrow && between) return true;
  }
  return false;
}

// A second round that ran out of its budget (under the user test: or
// stopped on the split floor), or left thinner triangles than the first,
// chased a small input angle: the run is made again with
// that round sparing what the angle makes bad, and that mesh is returned
// (its rounds and warnings in `retried` and `told`) when it ends by itself
// no worse; else null. Where the first run ran out of its
// budget and the try ended by itself, only thinner, or where the try kept
// leaves a free triangle thinner than any angle of the input, the
// triangles it spared may stand on pieces of unequal length at the corner
// (ragged fans, whose shells reach the segments' far ends at different
// rounds, or several fans): a second try splits the longer of those. Where
// the try at an asked angle above kReachAngle ran out of its budget and
// none was kept, the tries are made once more asking that angle. Where
// still none is kept and the input has a junction (junctionin()), they are
// made once more at the asked angle sparing what the junction's shells make
// bad: only then, since that changes the tries about every such junction,
// and the runs kept today would change with them. Under the
// user test the tries are the same: each costs a first round at the sizes
// and at most a quarter of the points the first run's second round spent,
// and with one try alone, fans that end by themselves without the test
// ended on the budget with it.
std::unique_ptr<Domain> chasedretries(const triangulateio& in, const Switches& sw, const Scaled& sc, const Domain& d,
                                      const Rounds& rounds, Rounds& retried, std::string& told) {
  std::unique_ptr<Domain> again;
  if (!rounds.chased() || rounds.secondcap > kMostRemeshed) return again;
  const std::size_t points = rounds.second.points;
  // A first round that ended on its cap under the user test saw the sizes
  // the test asks: where they need more points than a try may make, it
  // would end on its budget and be thrown away, its first round made again
  // for nothing.
  if (sw.usertest && rounds.first.demand / 2 > trycap(rounds.firstvertices, rounds.secondcap, sw, points))
    return again;
  Again how;
  how.points = points;
  again = retry(in, sw, sc, d, rounds, how, retried, told);
  const bool spent = lasterror.empty() && retried.second.budget;
  again = evened(in, sw, sc, d, rounds, how, std::move(again), retried, told);
  if (!again && spent && sw.minangle > kReachAngle) {
    how.reach = kReachAngle;
    again = retry(in, sw, sc, d, rounds, how, retried, told);
    again = evened(in, sw, sc, d, rounds, how, std::move(again), retried, told);
  }
  if (!again && lasterror.empty() && junctionin(in, std::min(sw.minangle, 60.0))) {
    how.reach = 0;
    how.junctions = true;
    again = retry(in, sw, sc, d, rounds, how, retried, told);
    again = evened(in, sw, sc, d, rounds, how, std::move(again), retried, told);
  }
  return again;
}

// The try at kReachAngle with circumcentres, within the whole second
// round's budget, its cells counted at that angle: the run a user asking
// kReachAngle would get, where the off-centres `how` made ran out of their
// half. Beside a strip 1e-4 wide along 0.8 of a square's side the
// off-centres' points grade down from pieces as short as the strip is wide
// more slowly than circumcentres do and ran out at 55,311 points, and so
// did two free segments 1e-8 apart, where circumcentres end with 58,370
// and 17,741, as a run asking kReachAngle does.
std::unique_ptr<Domain> circumcentresat(const triangulateio& in, const Switches& sw, const Scaled& sc,
                                        const Domain& d, const Rounds& rounds, Again how, Rounds& retried,
                                        std::string& told) {
  how.offcentres = false;
  how.share = 1;
  how.atreach = true;
  return retry(in, sw, sc, d, rounds, how, retried, told);
}

// Above kReachAngle, on an input where no segments meet at a small angle,
// after a first run whose second round ran out of its budget: the try
// with off-centres at kReachAngle first, then, where that one ended by
// itself, the try at the asked angle, each within half the second round's
// budget; the try at the asked angle is kept where it ends, else the one
// at kReachAngle, each as retry() keeps it (null: neither); where the
// off-centres at kReachAngle ran out, circumcentresat() stands for them.
// Where even kReachAngle finds no end the asked angle finds none either,
// and is not tried: beside a strip 1e-5 wide along 0.8 of a square's side both spent
// their budgets, the asked angle first, and the try at kReachAngle after
// them had a quarter of the budget only: beside one 0.001 wide it ran out
// at 10,417 points where it ends by itself with 13,286, and the run kept
// the first run's mesh of 38,784 points at 30.6 degrees.
std::unique_ptr<Domain> reachfirst(const triangulateio& in, const Switches& sw, const Scaled& sc, const Domain& d,
                                   const Rounds& rounds, Again how, Rounds& retried, std::string& told) {
  how.share = 2;
  how.reach = kReachAngle;
  std::unique_ptr<Domain> reached = retry(in, sw, sc, d, rounds, how, retried, told);
  if (lasterror.empty() && retried.second.budget) reached = circumcentresat(in, sw, sc, d, rounds, how, retried, told);
  if (!lasterror.empty() || retried.second.budget) return reached;
  const Rounds reachedrounds = retried;
  const std::string reachedsaid = told;
  how.reach = 0;
  std::unique_ptr<Domain> asked = retry(in, sw, sc, d, rounds, how, retried, told);
  if (asked || !lasterror.empty()) return asked;
  retried = reachedrounds;
  told = reachedsaid;
  return reached;
}

// True when the mesh of `r` keeps a free triangle (Rounds::free_angle) below
// what the run must reach: the asked angle up to kReachAngle, and above it
// (where refinement is not sure to end) the smaller of that and the
// smallest angle at which segments of the input meet.
bool leftbelow(const Rounds& r, const Switches& sw) {
  const double target = std::min(sw.minangle, 60.0);
  const double must = target <= kReachAngle ? target : std::min(target, r.inputangle);
  return r.free_angle < must * (1 - 1e-6);
}

// True when more than two segments of the input meet at one of its points.
bool meetingofthree(const triangulateio& in) {
  std::vector<int> ends(in.numberofpoints, 0);
  for (int k = 0; k < in.numberofsegments; k++) {
    int a = in.segmentlist[2 * k] - 1, b = in.segmentlist[2 * k + 1] - 1;
    if (a == b) continue;
    if (++ends[a] > 2 || ++ends[b] > 2) return true;
  }
  return false;
}

// True when a segment of the input that meets others at both its ends
// meets one of them at less than 60 degrees: only its pieces can be split
// farther from that corner (RefineRules::farpieces).
bool closedwedgein(const triangulateio& in) {
  std::vector<std::vector<std::pair<double, int> > > around(in.numberofpoints);
  for (int k = 0; k < in.numberofsegments; k++) {
    int a = in.segmentlist[2 * k] - 1, b = in.segmentlist[2 * k + 1] - 1;
    if (a == b) continue;
    const double dx = in.pointlist[2 * b] - in.pointlist[2 * a], dy = in.pointlist[2 * b + 1] - in.pointlist[2 * a + 1];
    around[a].push_back({std::atan2(dy, dx), k});
    around[b].push_back({std::atan2(-dy, -dx), k});
  }
  for (int k = 0; k < in.numberofsegments; k++) {
    int ends[2] = {in.segmentlist[2 * k] - 1, in.segmentlist[2 * k + 1] - 1};
    if (ends[0] == ends[1] || around[ends[0]].size() < 2 || around[ends[1]].size() < 2) continue;
    for (int e : ends) {
      double own = 0;
      for (const auto& t : around[e])
        if (t.second == k) own = t.first;
      for (const auto& t : around[e])
        if (t.second != k && std::fabs(std::remainder(t.first - own, 2 * M_PI)) < M_PI / 3) return true;
    }
  }
  return false;
}

// The try `how` made at the asked angle and, above kReachAngle, at that
// where the first ends on its budget: the first of them that ends by
// itself, where it outdoes the mesh kept (its rounds `now`, its triangles
// `was` at the asked angle) in kWidens and the parts `also` names (its
// rounds and warnings then in `retried` and `told`); else null.
std::unique_ptr<Domain> widening(const triangulateio& in, const Switches& sw, const Scaled& sc, Again how,
                                 const Rounds& now, const Tally& was, unsigned also, Rounds& retried,
                                 std::string& told) {
  const unsigned asks = kWidens | also;
  for (double reach : {0.0, kReachAngle}) {
    if (reach > 0 && !(sw.minangle > kReachAngle)) break;
    how.reach = reach;
    Rounds r;
    std::string said;
    std::unique_ptr<Domain> got = tryagain(in, sw, sc, how, r, said);
    if (!lasterror.empty()) return nullptr;
    if (r.second.budget) continue;
    const Tally is = asks & (kNoMoreCells | kNoMoreBelow) ? tally(*got, std::min(sw.minangle, 60.0)) : Tally();
    if (outdoes(r, is, now, was, asks)) {
      retried = r;
      told = said;
      return got;
    }
    break;
  }
  return nullptr;
}

// After the try `tried` (null: none kept; its rounds and warnings in
// `retried` and `told`) or the first run alone (`rounds`), where what is
// kept still leaves a free triangle below what the run must reach
// (leftbelow()) and more than two segments meet at a point: the run made
// again splitting the pieces next to such points on shells round them, as
// the first run's second round did otherwise, at the asked angle and,
// above kReachAngle, at that. Kept where it ends by itself and widens the
// free angle, whatever its cells: the pieces a junction, wheel or fan
// halved at their middles stayed uneven there, each split handed on round
// the point, and every try before either ran out of its budget there or
// spared the triangles left (a wheel of ten spokes 36 degrees apart kept
// free ones of 30.8 under 33, a closed wheel of 27.7 degrees one of 25.1
// under 34, its try on shells refused for its 4,266 cells beside 685).
// Under the user test too, about a small input angle as well: a closed
// wheel of five spokes kept free triangles of 24.6 degrees under 33 with a
// test refusing nothing, where without it the try ends in 294 cells at
// 33.1, and, made only where no segments met below the asked angle, a
// closed fan of ten segments 25 degrees apart kept free ones of 25 under
// pq33u (243 cells; 33.01 in 3,123 without the test) and one of 25 degrees
// under pq30u ended with 10,873 cells where the try ends in 992 at 30.01.
// The try is kept only where it widens the free angle, so it cannot leave
// one thinner than the run it replaces.
// Nor may it leave thinner the triangles no narrow input corner stands on
// (Rounds::loose_angle): about a closed fan of 10-degree wedges it widened
// the free angle, yet left cells of 10.7 degrees inside the wedges between
// shells 1.9 times as far apart, where the first run's kept 18.6.
std::unique_ptr<Domain> pinnedafter(const triangulateio& in, const Switches& sw, const Scaled& sc,
                                    const Rounds& rounds, std::unique_ptr<Domain> tried, Rounds& retried,
                                    std::string& told) {
  const Rounds now = tried ? retried : rounds;
  if (!lasterror.empty() || rounds.secondcap == 0 || rounds.secondcap > kMostRemeshed ||
      !leftbelow(now, sw) || !meetingofthree(in))
    return tried;
  Again how;
  how.points = rounds.second.points;
  how.spare = false;
  how.pinned = true;
  std::unique_ptr<Domain> pinned = widening(in, sw, sc, how, now, Tally(), 0, retried, told);
  return pinned ? std::move(pinned) : std::move(tried);
}

// After the try `tried` (null: none kept; its rounds and warnings in
// `retried` and `told`) or the first run alone (`rounds`), where the second
// round chased a small input angle and what is kept still leaves a free
// triangle below the asked angle, up to kReachAngle: the sparing try made
// again splitting the pieces of segments closed at both ends whose nearer
// end lies farther than half again their length from the corner of their
// segment's small wedge (RefineRules::farpieces), then the
// try with off-centres sparing none, each at the asked angle and, above
// kReachAngle, at that; the first kept as pinnedafter() keeps its try, and
// only with no more cells below the asked angle than the mesh it replaces:
// about a closed fan of 16 wedges of half a degree, under 34, off-centres
// at 33 widened the free angle from 26.6 to 33.03 but left 256 cells below
// 33 where there were 201, and under 34 tries at 33 about fans of 22 to 24
// degrees widened it but left more cells between 33 and 34.
// Such a piece was spared for the wedge at its segment's far end: the
// outer pieces of a closed fan's spokes, where a spoke meets the rim at
// 78.5 degrees, kept free triangles of 30.36 degrees inside the wedges of
// a fan of 23 under 32 to 34 (246 cells under 33; 2,457 at 33.08 now),
// and the try on shells ran out of its budget there. (Under 34 the try at
// 33 leaves more cells below 34 than that mesh and is not kept.) About a closed fan
// of 10 the try splitting the longer of two uneven pieces was kept with a
// free triangle of 27.44 beside its last segment, on its open side, which
// the off-centres, tried before only where no try was kept, end at 33.4
// in 233 cells where it left 681.
std::unique_ptr<Domain> fartherafter(const triangulateio& in, const Switches& sw, const Scaled& sc, const Domain& d,
                                     const Rounds& rounds, bool offmade, std::unique_ptr<Domain> tried,
                                     Rounds& retried, std::string& told) {
  const Rounds now = tried ? retried : rounds;
  const double must = std::min(std::min(sw.minangle, 60.0), kReachAngle);
  if (!lasterror.empty() || rounds.secondcap == 0 || rounds.secondcap > kMostRemeshed || !rounds.chased() ||
      !(now.free_angle < must * (1 - 1e-6)))
    return tried;
  const double asked = std::min(sw.minangle, 60.0);
  const Tally was = tally(tried ? *tried : d, asked);
  Again far;
  far.points = rounds.second.points;
  far.farpieces = true;
  Again off;
  off.points = rounds.second.points;
  off.offcentres = true;
  off.spare = false;
  // A try the run made before would only end as it did.
  const bool made[2] = {!closedwedgein(in), offmade};
  int k = 0;
  for (const Again& how : {far, off}) {
    if (made[k++]) continue;
    std::unique_ptr<Domain> got = widening(in, sw, sc, how, now, was, kNoMoreBelow, retried, told);
    if (got || !lasterror.empty()) return got ? std::move(got) : std::move(tried);
  }
  return tried;
}

// Where no try was kept after a first run whose second round ran out of
// its budget about a small input angle: the try sparing what that angle
// makes bad but for the pieces at a free end of a segment, kept as
// retry() keeps it; above kReachAngle, where that one is not kept, the same
// at kReachAngle. Every sparing try about an open fan of 11 segments 23
// degrees apart, off the square's centre, its far ends 0.028 from the
// square's side, ended with 634 cells but a free triangle of 22.1 degrees
// there, below the fan's 23, and the run kept the budget mesh (21,130
// cells under 32, 33 and 34).
std::unique_ptr<Domain> freeendsretry(const triangulateio& in, const Switches& sw, const Scaled& sc,
                                      const Domain& d, const Rounds& rounds, Rounds& retried, std::string& told) {
  std::unique_ptr<Domain> again;
  if (!lasterror.empty() || !rounds.second.budget || rounds.inputangle == 90 || rounds.secondcap > kMostRemeshed)
    return again;
  Again how;
  how.points = rounds.second.points;
  how.freeends = true;
  again = retry(in, sw, sc, d, rounds, how, retried, told);
  if (again || !lasterror.empty() || !(sw.minangle > kReachAngle)) return again;
  how.reach = kReachAngle;
  return retry(in, sw, sc, d, rounds, how, retried, told);
}

// Where the first run's second round ran out of its budget beside a strip
// too thin for the asked angle along a segment with the domain beyond it
// (Rounds::thinstrip) and no try was kept: the try that holds the second
// round there, kept where it ends by itself (null: none). A segment 1e-5
// under a unit square's side ran both rounds and every try out of their
// budgets under pq33 and pq34 (690,583 cells). Where a try at 33 degrees
// ends (such a segment 2e-5 from side to side under pq34: 744,586 cells
// at 33) or the round ended by itself (1e-5 from side to side under pq33
// meets the angle), the run is as it was.
std::unique_ptr<Domain> heldstripretry(const triangulateio& in, const Switches& sw, const Scaled& sc,
                                       const Rounds& rounds, Rounds& retried, std::string& told) {
  std::unique_ptr<Domain> again;
  if (!lasterror.empty() || !rounds.thinstrip || !rounds.second.budget) return again;
  Again how;
  how.points = rounds.second.points;
  how.spare = false;
  how.holdstrip = true;
  // The whole round's budget, as the first run's had: beside a strip 3e-5
  // under a side, 0.8 long, the held round needs a little more than a
  // quarter of it.
  how.share = 1;
  again = tryagain(in, sw, sc, how, retried, told);
  // Kept only where it leaves no triangle the input does not fix thinner
  // than the budget mesh's, or than the first round's angle: beside three
  // free segments 5e-5 apart and staggered, under pq34, the pieces it left
  // whole kept 13.27 degrees where the budget mesh kept 20.82.
  if (!lasterror.empty() || retried.second.budget || !retried.heldstrip ||
      !outdoes(retried, Tally(), rounds, Tally(), kKeepsFree, kSafeAngle))
    again.reset();
  return again;
}

// After the try `tried` (null: none kept; its rounds and warnings in
// `retried` and `told`), where the asked angle is above kReachAngle and the
// first run's second round ran out of its budget about a small input angle:
// the try at kReachAngle with circumcentres, sparing nothing, within the
// whole second round's budget (circumcentresat()), kept where retry() keeps
// it and where it widens the free angle, leaves none thinner where no
// narrow corner stands and keeps no more triangles, nor more below the
// asked angle, than the mesh it replaces. About a fan closed by a short rim the mesh graded from the
// rim's pieces found no end at 34 degrees, each try sparing what the fan's
// angle makes bad ran out of its budget or ended with free triangles of
// 23.6 degrees in 25,792 cells, where a round asking 33 ends by itself
// with every free triangle at 33 in 22,179. Under the user test it has
// the whole budget too: a quarter of the points the first run's round
// made (12,125 about two closed wedges 5.7e-8 degrees wide) is less than
// the 15,578 the round at 33 takes.
std::unique_ptr<Domain> reachedafter(const triangulateio& in, const Switches& sw, const Scaled& sc,
                                     const Domain& d, const Rounds& rounds, std::unique_ptr<Domain> tried,
                                     Rounds& retried, std::string& told) {
  if (!lasterror.empty() || !(sw.minangle > kReachAngle) || rounds.inputangle == 90 || !rounds.second.budget ||
      rounds.secondcap > kMostRemeshed)
    return tried;
  Again how;
  how.points = rounds.second.points;
  how.spare = false;
  how.reach = kReachAngle;
  how.last = true;
  Rounds reachedrounds;
  std::string reachedsaid;
  std::unique_ptr<Domain> reached = circumcentresat(in, sw, sc, d, rounds, how, reachedrounds, reachedsaid);
  if (!reached || !lasterror.empty()) return tried;
  const Rounds& now = tried ? retried : rounds;
  const double angle = std::min(sw.minangle, 60.0);
  const Tally was = tally(tried ? *tried : d, angle, Thin::kFree), is = tally(*reached, angle, Thin::kFree);
  // Over the budget mesh itself, a free angle above kReachAngle is the
  // points spent, not an end: the try that meets kReachAngle by itself
  // with no more thin cells stands in for it (a fan of 15 segments 1e-9
  // radians apart under pq34: 29,255 cells, 470 below 20, where the budget
  // mesh kept 34,105, 490 below 20, its free angle 33.06).
  const bool ended = !tried && (outdoes(reachedrounds, is, now, was, kReachesEnded, kReachAngle) ||
                                 endsatreach(*reached, reachedrounds, d, now));
  if (!ended && !outdoes(reachedrounds, is, now, was, kReaches)) return tried;
  retried = reachedrounds;
  told = reachedsaid;
  return reached;
}

// The try that keeps the mesh (with its rounds and warnings in `rounds`
// and `held`, `d` emptied), or null: the tries about a small input angle
// (chasedretries()), and, where none is kept and the second round ran out
// of its budget, one whose second round splits the triangles bad by their
// shape at their off-centres, sparing none, then, about a small input
// angle, one that spares as the tries before. Off-centres end where
// circumcentres passed a split on round a fan's point standing on the
// domain's edge (a fan of nine wedges of 10 degrees: 243 cells, 33 degrees
// wherever the input does not fix the angle, where the second round spent
// 9,792 points), and where, above 30 degrees, they ran a polygon of 600
// sides out of its budget under 34 degrees (15,892 cells, none below 34).
// Above 33 degrees without a small input angle the tries are
// reachfirst()'s: the one at the asked angle may spend half the second
// round's budget (polygons of 500 and 600 sides needed a tenth more than a
// quarter to end at 34). Most of its new points are still circumcentres,
// though (an off-centre is nearer only in a triangle thinner than half the
// angle), which in a polygon of 1,000 sides or a box of scattered points
// pass ever smaller triangles on down to a millionth of the domain, budget
// after budget: the try at 33 degrees with off-centres ends there with a
// few thousand cells where the first run left 145,675 at 29.8. Made only
// here, they leave every run that ends by itself as it was. Under the
// user test they are made too, within the tries' budget there (a quarter
// of the points the first run's second round made): the test only adds sizes,
// which a triangle too large still meets at its size point, and without
// them a fan whose tries ended thinner than the first run kept that run's
// end on its budget (12 segments 10 degrees apart under a test refusing
// nothing: 18,074 cells, points 3e-5 from the fan's point, where the
// off-centres end in 202 as without the test). Where no try is kept at
// all, the first one set aside (Aside) is.
std::unique_ptr<Domain> remeshed(const triangulateio& in, const Switches& sw, const Scaled& sc, Domain& d,
                                 Rounds& rounds, std::string& held) {
  Rounds retried;
  std::string told;
  Aside loose;
  SetAside setaside(loose);
  std::unique_ptr<Domain> again = chasedretries(in, sw, sc, d, rounds, retried, told);
  // The off-centres sparing none, at the asked angle and, where that runs
  // out, at kReachAngle, made about a small input angle.
  const bool offmade = !again && lasterror.empty() && rounds.second.budget && rounds.secondcap <= kMostRemeshed &&
                       !(sw.minangle > kReachAngle && rounds.inputangle == 90);
  if (!again && lasterror.empty() && rounds.second.budget && rounds.secondcap <= kMostRemeshed) {
    Again how;
    how.points = rounds.second.points;
    how.offcentres = true;
    how.spare = false;
    const bool above = sw.minangle > kReachAngle;
    if (above && rounds.inputangle == 90) {
      again = reachfirst(in, sw, sc, d, rounds, how, retried, told);
    } else {
      how.share = 4;
      again = retry(in, sw, sc, d, rounds, how, retried, told);
      if (!again && lasterror.empty() && rounds.inputangle < 90) {
        how.spare = true;
        again = retry(in, sw, sc, d, rounds, how, retried, told);
      }
      // Above kReachAngle the run falls back to it wherever no try was kept,
      // not only where the last ran out of its budget: about fans of 11 and
      // 12 segments 10 degrees apart under 34 the off-centres ran out and
      // the sparing try after them ended with free triangles of 9.7 degrees,
      // below the input's 10, and the run kept the budget mesh (17,663
      // cells, 979 below 34), where off-centres at 33 end with 184.
      if (!again && lasterror.empty() && above) {
        how.reach = kReachAngle;
        how.spare = false;
        how.share = 4;
        again = retry(in, sw, sc, d, rounds, how, retried, told);
      }
    }
  }
  if (!again) again = freeendsretry(in, sw, sc, d, rounds, retried, told);
  if (!again) again = heldstripretry(in, sw, sc, rounds, retried, told);
  again = pinnedafter(in, sw, sc, rounds, std::move(again), retried, told);
  again = reachedafter(in, sw, sc, d, rounds, std::move(again), retried, told);
  again = fartherafter(in, sw, sc, d, rounds, offmade, std::move(again), retried, told);
  if (!again && loose.mesh && lasterror.empty()) {
    again = std::move(loose.mesh);
    retried = loose.rounds;
    told = loose.told;
  }
  return kept(std::move(again), retried, told, d, rounds, held);
}

// Where the mesh kept is the one whose second round held the cells beside
// strips between free segments (besidefreestrips()) and it keeps a free
// triangle thinner than the first round's angle: the run made again without
// that hold, its tries after it too, kept in its place (its rounds and
// warnings in `rounds` and `held`, `d` emptied) where it leaves a wider free
// angle. The hold keeps no triangle below that angle itself; what stopped
// beside the pieces it left whole may.
std::unique_ptr<Domain> unheld(const triangulateio& in, const Switches& sw, const Scaled& sc,
                               std::unique_ptr<Domain> kept, Domain& d, Rounds& rounds, std::string& held) {
  if (!lasterror.empty() || kept || !(rounds.second.held > 0) || !(rounds.free_angle < kSafeAngle - 1e-9))
    return kept;
  std::unique_ptr<Domain> plain(new Domain);
  makedomain(in, sw, *plain);  // made once already: it cannot fail now
  Rounds plainrounds;
  std::string plainsaid;
  {
    HeldWarnings hold(plainsaid);
    refine(*plain, sw, sc, plainrounds, nullptr, false);
  }
  if (!lasterror.empty()) return kept;
  std::unique_ptr<Domain> again = remeshed(in, sw, sc, *plain, plainrounds, plainsaid);
  if (!lasterror.empty() || !outdoes(plainrounds, Tally(), rounds, Tally(), kWidensFree)) return kept;
  rounds = plainrounds;
  held = plainsaid;
  d.cdt.clear();
  return again ? std::move(again) : std::move(plain);
}

// Above kReachAngle, where the mesh kept (the try `again` made, or the
// first run's `d`) leaves free triangles (Rounds::free_angle) below
// kReachAngle beside a small input angle: the same run made again with a
// last round (mendround()), kept in its place (its rounds and warnings in
// `rounds` and `held`, `d` emptied) where that round ends by itself and the
// mesh widens the free angle, leaves the least and loose angles no
// thinner, and keeps no more triangles below 20 and 30 degrees and the
// asked angle, of all or of the free (kNoMoreThin). The tries at
// kReachAngle made from the first run left more of them than the mesh
// kept (a closed fan of nine segments 10 degrees apart under pq34: 16 -> 8
// below 20, but 45 -> 70 free below 34); the last round mends what the
// mesh kept left (a closed fan of 11 segments 23 degrees apart: free
// triangles of 30.36 degrees in 302 cells, 23 free below 34, to 33.02 in
// 387, 19 below 34). About the closed fans of segments 1e-7 radians apart
// it is not kept: each piece it splits on a fan's outer segment adds a cell
// inside the wedge behind it (four such segments: 244 -> 290 below 20).
// Without an area bound, a user test or segments kept whole only, where
// the rounds settle on other rules.
std::unique_ptr<Domain> mendedfree(const triangulateio& in, const Switches& sw, const Scaled& sc,
                                   std::unique_ptr<Domain> again, Domain& d, Rounds& rounds, std::string& held) {
  if (!lasterror.empty() || !(sw.minangle > kReachAngle) || rounds.inputangle == 90 ||
      !(rounds.free_angle < kReachAngle - 1e-9) || rounds.secondcap == 0 || rounds.secondcap > kMostRemeshed ||
      (rounds.retried && rounds.second.budget) || sw.fixedarea || sw.vararea || sw.usertest || sw.keepsegments)
    return again;
  Rounds mendedrounds;
  std::string mendedsaid;
  std::unique_ptr<Domain> mended;
  if (again && rounds.retried) {
    mended = tryagain(in, sw, sc, rounds.made, mendedrounds, mendedsaid, true);
  } else {
    mended.reset(new Domain);
    makedomain(in, sw, *mended);  // made once already: it cannot fail now
    HeldWarnings hold(mendedsaid);
    refine(*mended, sw, sc, mendedrounds, nullptr, rounds.freehold, true);
  }
  if (!lasterror.empty() || !mendedrounds.mended) return again;
  const double angle = std::min(sw.minangle, 60.0);
  const Tally is = tally(*mended, angle, Thin::kFree), was = tally(again ? *again : d, angle, Thin::kFree);
  if (!outdoes(mendedrounds, is, rounds, was, kWidens | kNoMoreThin)) return again;
  rounds = mendedrounds;
  held = mendedsaid;
  d.cdt.clear();
  return mended;
}

// Above kReachAngle, where the mesh kept (the try `again` made, or the
// first run's `d`) ran out of its second round's budget beside strips
// between free segments: the try at kReachAngle holding the cells beside
// them as a run asking kReachAngle does (besidefreestrips()), within the
// whole budget, kept in its place (its rounds and warnings in `rounds` and
// `held`, `d` emptied) where it ends by itself keeping the first round's
// angle. Above kReachAngle no round holds there, and every try ran out:
// three and five staggered free segments 5e-5 apart under pq34 and pq35
// ended on the budget with 307,043 and 424,978 cells, where held they end
// with 144,292 and 186,454, as under pq33.
std::unique_ptr<Domain> heldfreeafter(const triangulateio& in, const Switches& sw, const Scaled& sc,
                                      std::unique_ptr<Domain> again, Domain& d, Rounds& rounds, std::string& held) {
  if (!lasterror.empty() || !(sw.minangle > kReachAngle) || !rounds.second.budget || !rounds.freestrips ||
      !rounds.freehold)
    return again;
  Again how;
  how.points = rounds.second.points;
  how.spare = false;
  how.reach = kReachAngle;
  how.share = 1;
  how.last = true;
  how.heldfree = true;
  Rounds heldrounds;
  std::string heldsaid;
  std::unique_ptr<Domain> tried = tryagain(in, sw, sc, how, heldrounds, heldsaid);
  if (!lasterror.empty() || heldrounds.second.budget || !(heldrounds.second.held > 0) ||
      !(heldrounds.least >= kSafeAngle - 1e-9))
    return again;
  rounds = heldrounds;
  held = heldsaid;
  d.cdt.clear();
  return tried;
}

void run(char* switches, triangulateio* given, triangulateio* out) {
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
  lasterror = checkinput(given, sw);
  if (lasterror.empty()) lasterror = checkplaces(given, sw);
  if (!lasterror.empty()) return;
  Scaled sc(*given, sw);
  if (sc.lost) {
    lasterror = "triangulate: the coordinates span too many orders of magnitude: the smallest lose their digits beside the largest";
    return;
  }
  triangulateio* in = &sc.in;
  Domain d;
  lasterror = makedomain(*in, sw, d);
  if (!lasterror.empty()) return;
  Snapshot before(d, *in);
  Rounds rounds;
  std::string held;
  {
    HeldWarnings hold(held);
    refine(d, sw, sc, rounds, nullptr);
  }
  if (!lasterror.empty()) return;
  std::unique_ptr<Domain> again = remeshed(*in, sw, sc, d, rounds, held);
  again = unheld(*in, sw, sc, std::move(again), d, rounds, held);
  again = mendedfree(*in, sw, sc, std::move(again), d, rounds, held);
  again = heldfreeafter(*in, sw, sc, std::move(again), d, rounds, held);
  if (!lasterror.empty()) return;
  Domain& kept = again ? *again : d;
  warn(held.c_str(), sw);
  if (kept.cdt.dimension() == 2) tellsizes(kept, sw, sc, rounds);
  Output o;
  collectoutput(*in, sw, kept, before, o);
  // Input points as given, new points back at the caller's scale.
  for (std::size_t i = 0; i < o.points.size(); i++)
    o.points[i] = i < 2 * (std::size_t)given->numberofpoints ? given->pointlist[i] : sc.unscaled(o.points[i]);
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
