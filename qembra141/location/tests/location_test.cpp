// Point location on cube5 and a 4 x 4 x 4 lattice (coordinates times 3, so
// that face centroids are exact), from several starts, each result checked
// against a brute-force classification in rationals.
#include "qembra141/tests/meshbuilder.h"
#include "qembra/tests/exactgeom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace qembra_141 {
namespace {

using testing_mesh::builtmesh;
using testing_mesh::meshinput;
using testing_mesh::orientq;
using testing_mesh::thrown;
using testing_mesh::xyz;
typedef qembramesh Q;
typedef Q::triface triface;
typedef Q::point point;

meshinput scaled(meshinput d) {
  for (auto& p : d.points)
    for (double& c : p) c *= 3.0;
  return d;
}

// Where q lies, by the signs of q against every face of every tetrahedron,
// and the corners of the simplex that holds q in its interior (none when
// outside).
struct oracle {
  Q::locateresult kind;
  std::set<point> corners;
};

oracle classify(const builtmesh& bm, const xyz& q) {
  static const int faces[4][3] = {{1, 2, 3}, {0, 3, 2}, {0, 1, 3}, {0, 2, 1}};
  for (Q::tetrahedron t : bm.tets) {
    xyz c[4];
    for (int i = 0; i < 4; i++) c[i] = {t[4 + i][0], t[4 + i][1], t[4 + i][2]};
    // Corner i's side of the face opposite it is the side of sign s_i.
    int zeros = 0;
    bool inside = true;
    std::set<point> on = {t[4], t[5], t[6], t[7]};
    for (int i = 0; i < 4; i++) {
      const int side = orientq(c[faces[i][0]], c[faces[i][1]], c[faces[i][2]], c[i]);
      const int sq = orientq(c[faces[i][0]], c[faces[i][1]], c[faces[i][2]], q);
      if (sq == 0) {
        zeros++;
        on.erase(t[4 + i]);
      } else if (sq != side) {
        inside = false;
        break;
      }
    }
    if (!inside) continue;
    static const Q::locateresult bykind[4] = {Q::INTETRAHEDRON, Q::ONFACE, Q::ONEDGE, Q::ONVERTEX};
    return {bykind[zeros], on};
  }
  return {Q::OUTSIDE, {}};
}

struct query {
  xyz at;
  Q::locateresult expected;
};

// Vertices, edge midpoints, face centroids, tetrahedron centroids and far
// points.
std::vector<query> queries(const meshinput& d) {
  std::vector<query> out;
  auto mean = [&](std::vector<int> ids) {
    xyz m = {0, 0, 0};
    for (int i : ids)
      for (int k = 0; k < 3; k++) m[k] += d.points[i][k];
    for (double& c : m) c /= (double)ids.size();
    return m;
  };
  for (size_t i = 0; i < d.points.size(); i++) out.push_back({d.points[i], Q::ONVERTEX});
  std::set<std::vector<int>> edges, faces;
  for (const auto& t : d.tets) {
    for (int i = 0; i < 4; i++) {
      for (int j = i + 1; j < 4; j++) {
        std::vector<int> e = {t[i], t[j]};
        std::sort(e.begin(), e.end());
        edges.insert(e);
        for (int k = j + 1; k < 4; k++) {
          std::vector<int> f = {t[i], t[j], t[k]};
          std::sort(f.begin(), f.end());
          faces.insert(f);
        }
      }
    }
    out.push_back({mean({t[0], t[1], t[2], t[3]}), Q::INTETRAHEDRON});
  }
  for (const auto& e : edges) out.push_back({mean(e), Q::ONEDGE});
  for (const auto& f : faces) out.push_back({mean(f), Q::ONFACE});
  for (xyz far : std::vector<xyz>{{-7, 1, 2}, {40, 40, 40}, {1.5, -0.5, 1.5}, {1, 2, 100}, {-3, -3, -3}})
    out.push_back({far, Q::OUTSIDE});
  return out;
}

void checkresult(const builtmesh& bm, const Q& m, const query& q, const oracle& o, Q::locateresult r,
                 const triface& h, const std::string& where) {
  ASSERT_EQ(r, o.kind) << where;
  switch (r) {
    case Q::ONVERTEX:
      EXPECT_EQ(std::set<point>({Q::org(h)}), o.corners) << where;
      break;
    case Q::ONEDGE:
      EXPECT_EQ(std::set<point>({Q::org(h), Q::dest(h)}), o.corners) << where;
      break;
    case Q::ONFACE:
      EXPECT_EQ(std::set<point>({Q::org(h), Q::dest(h), Q::apex(h)}), o.corners) << where;
      break;
    case Q::INTETRAHEDRON:
      EXPECT_EQ(std::set<point>({h.tet[4], h.tet[5], h.tet[6], h.tet[7]}), o.corners) << where;
      break;
    case Q::OUTSIDE: {
      // A hull face with q strictly beyond it.
      triface n;
      Q::sym(h, n);
      EXPECT_EQ(n.tet, m.dummytet) << where;
      const xyz a = {Q::org(h)[0], Q::org(h)[1], Q::org(h)[2]};
      const xyz b = {Q::dest(h)[0], Q::dest(h)[1], Q::dest(h)[2]};
      const xyz c = {Q::apex(h)[0], Q::apex(h)[1], Q::apex(h)[2]};
      const xyz o = {Q::oppo(h)[0], Q::oppo(h)[1], Q::oppo(h)[2]};
      EXPECT_EQ(orientq(a, b, c, q.at), -orientq(a, b, c, o)) << where;
      EXPECT_NE(orientq(a, b, c, q.at), 0) << where;
      break;
    }
  }
  (void)bm;
}

class LocationMeshes : public ::testing::TestWithParam<int> {};

meshinput meshfor(int n) { return scaled(n == 0 ? testing_mesh::cube5() : testing_mesh::lattice(n)); }

TEST_P(LocationMeshes, EveryKindOfPointFromSeveralStarts) {
  const meshinput d = meshfor(GetParam());
  builtmesh bm(d);
  Q& m = bm.m;
  const std::vector<size_t> starts = {0, bm.tets.size() / 2, bm.tets.size() - 1};
  for (const query& q : queries(d)) {
    const oracle o = classify(bm, q.at);
    ASSERT_EQ(o.kind, q.expected);
    const std::string at = "(" + std::to_string(q.at[0]) + ", " + std::to_string(q.at[1]) + ", " +
                           std::to_string(q.at[2]) + ")";
    for (size_t s : starts) {
      triface h{bm.tets[s], 0, 0};
      Q::locateresult r = m.preciselocate(q.at.data(), &h, m.tetpool->livecount);
      checkresult(bm, m, q, o, r, h, "preciselocate " + at + " from " + std::to_string(s));
      h = triface{bm.tets[s], 1, 3};
      r = m.locate(q.at.data(), &h);
      checkresult(bm, m, q, o, r, h, "locate " + at + " from " + std::to_string(s));
    }
    // No start at all: the dummy's hull tetrahedron.
    triface none;
    const Q::locateresult r = m.locate(q.at.data(), &none);
    checkresult(bm, m, q, o, r, none, "locate " + at + " without a start");
    // A walk that ended outside leaves the outer-space tetrahedron with a
    // face other than 0 in the handle.
    for (int loc = 1; loc < 4; ++loc) {
      triface outside{m.dummytet, loc, 2};
      const Q::locateresult ro = m.locate(q.at.data(), &outside);
      checkresult(bm, m, q, o, ro, outside, "locate " + at + " from outer space at face " + std::to_string(loc));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Location, LocationMeshes, ::testing::Values(0, 4),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return i.param == 0 ? std::string("cube5") : std::string("lattice4");
                         });

// The sample count: the smallest S with 11 S^4 >= live tetrahedra, never
// lowered.
TEST(LocationSamples, CountFollowsTheLiveTetrahedraAndNeverShrinks) {
  builtmesh small(scaled(testing_mesh::cube5()));
  const double p[3] = {1, 1, 1};
  triface h;
  small.m.locate(p, &h);
  EXPECT_EQ(small.m.locatesamples, 1);
  builtmesh big(scaled(testing_mesh::lattice(4)));  // 162 tetrahedra
  big.m.locate(p, &h);
  EXPECT_EQ(big.m.locatesamples, 2);
  big.m.locatesamples = 5;
  big.m.locate(p, &h);
  EXPECT_EQ(big.m.locatesamples, 5);
}

TEST(LocationWalk, StepBoundZeroIsOutsideWithoutAWalk) {
  builtmesh bm(scaled(testing_mesh::cube5()));
  const double far[3] = {100, 100, 100};
  triface h{bm.tets[0], 0, 0};
  EXPECT_EQ(bm.m.preciselocate(far, &h, 0), Q::OUTSIDE);
  EXPECT_EQ(h.tet, bm.tets[0]);
  EXPECT_EQ(h.ver, 0);
}

TEST(LocationFindface, EveryFaceFromEveryStartAndNoneWhereThereIsNone) {
  const meshinput d = scaled(testing_mesh::lattice(3));
  builtmesh bm(d);
  Q& m = bm.m;
  for (size_t i = 0; i < d.tets.size(); i++) {
    const auto& t = d.tets[i];
    const int corners[4][3] = {{t[0], t[1], t[2]}, {t[3], t[1], t[0]}, {t[2], t[3], t[1]}, {t[0], t[3], t[2]}};
    for (const auto& f : corners) {
      for (size_t s : {(size_t)0, d.tets.size() - 1, i}) {
        triface h{bm.tets[s], 2, 1};
        const point x = bm.pts[f[0]], y = bm.pts[f[1]], z = bm.pts[f[2]];
        m.findface(&h, x, y, z);
        EXPECT_EQ(Q::org(h), x);
        EXPECT_EQ(Q::dest(h), y);
        EXPECT_EQ(Q::apex(h), z);
      }
    }
  }
  // Three corners of no face: the brute force finds nothing, the types come
  // back.
  const point x = bm.pts[0], y = bm.pts[26], z = bm.pts[2];
  m.setpointtype(y, 4);
  triface h{bm.tets[0], 0, 0};
  std::string out;
  EXPECT_EQ(thrown([&] { m.findface(&h, x, y, z); }, &out), 2);
  EXPECT_NE(out.find("Internal error:  Fail to find the indicated face.\n"), std::string::npos);
  EXPECT_EQ(m.pointtype(x), 0);
  EXPECT_EQ(m.pointtype(y), 4);
  EXPECT_EQ(m.pointtype(z), 0);
}

TEST(LocationSearchtet, EitherPointBecomesTheOrigin) {
  meshinput d = scaled(testing_mesh::lattice(3));
  d.switches = "r";
  builtmesh bm(d);
  Q& m = bm.m;
  m.makepoint2tetmap();
  // A handle that has b but not a as a corner: no location.
  const point a = bm.pts[26], b = bm.tets[0][5];
  triface h{bm.tets[0], 0, 0};
  point other = nullptr;
  m.getsearchtet(a, b, &h, &other);
  EXPECT_EQ(Q::org(h), b);
  EXPECT_EQ(other, a);
  // No handle: the links answer.
  for (size_t i = 0; i < bm.pts.size(); i++) {
    triface none;
    m.getsearchtet(bm.pts[i], bm.pts[0], &none, &other);
    EXPECT_EQ(Q::org(none), bm.pts[i]);
    EXPECT_EQ(other, bm.pts[0]);
  }
  // Without links: located, and the link is set.
  for (size_t i = 0; i < bm.pts.size(); i++) m.setpoint2tet(bm.pts[i], nullptr);
  triface none;
  m.getsearchtet(bm.pts[13], bm.pts[0], &none, &other);
  EXPECT_EQ(Q::org(none), bm.pts[13]);
  EXPECT_EQ(Q::decodeptr(m.point2tet(bm.pts[13])), none.tet);
}

// From a corner s towards each other point of the mesh: a collinear corner
// is named, and a segment that leaves through the opposite face or an edge
// is confirmed by exact signs.
TEST(LocationDirection, TowardsEveryPointFromEveryCorner) {
  const meshinput d = scaled(testing_mesh::lattice(3));
  builtmesh bm(d);
  Q& m = bm.m;
  auto X = [](point p) { return xyz{p[0], p[1], p[2]}; };
  int across = 0;
  for (Q::tetrahedron tet : bm.tets) {
    for (int loc = 0; loc < 4; loc++) {
      for (point target : bm.pts) {
        triface h{tet, loc, 0};
        const point s = Q::org(h);
        if (target == s) continue;
        const Q::finddirectionresult r = m.finddirection(&h, target, m.tetpool->livecount);
        ASSERT_EQ(Q::org(h), s);
        const xyz S = X(s), D = X(Q::dest(h)), A = X(Q::apex(h)), T = X(Q::oppo(h)), P = X(target);
        switch (r) {
          case Q::DESTCOLLINEAR:
            EXPECT_TRUE(Q::dest(h) == target || (orientq(S, D, A, P) == 0 && orientq(S, T, D, P) == 0));
            break;
          case Q::APEXCOLLINEAR:
            EXPECT_TRUE(Q::apex(h) == target || (orientq(S, D, A, P) == 0 && orientq(A, T, S, P) == 0));
            break;
          case Q::OPPOCOLLINEAR:
            EXPECT_TRUE(Q::oppo(h) == target || (orientq(S, T, D, P) == 0 && orientq(A, T, S, P) == 0));
            break;
          case Q::ACROSSFACE:
            // Strictly inside the cone of the three edges at s.
            EXPECT_LT(orientq(S, D, A, P), 0);
            EXPECT_LT(orientq(S, T, D, P), 0);
            EXPECT_LT(orientq(A, T, S, P), 0);
            across++;
            break;
          case Q::ACROSSEDGE:
            // In the plane of s and the crossed edge destination-apex.
            EXPECT_EQ(orientq(S, D, A, P), 0);
            across++;
            break;
          case Q::HULLREACHED:
            ADD_FAILURE() << "the lattice is convex: every point is reached";
            break;
        }
      }
    }
  }
  EXPECT_GT(across, 0);
}

}  // namespace
}  // namespace qembra_141
