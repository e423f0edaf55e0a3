// A polygon's bonds moved to its new triangulation and back, and new
// subfaces turned like a reference: on the hull facet around a Steiner
// point, with its edges on segments (rings through subsegments) and
// without (subfaces bonded directly).
#include <gtest/gtest.h>

#include <string>

#include "qembra141/insertion/tests/meshcheck.h"
#include "qembra141/steiner/tests/steiner_fixture.h"
#include "qembra141/steiner/tests/steiner_meshes.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

struct polygonrow {
  const char* name;
  bool segments;
};
void PrintTo(const polygonrow& r, std::ostream* os) { *os << r.name; }

const polygonrow polygonrows[] = {{"edges on segments", true}, {"edges without segments", false}};

class SteinerPolygon : public ::testing::TestWithParam<polygonrow> {
protected:
  void SetUp() override { exactinit(); }
};

// The three subfaces around point 3 on z = 0, and a subface A B C seen
// from above (the wrong way for the facet's own subfaces).
struct polygon {
  explicit polygon(bool segments) : bm(data(segments)) {
    Q& m = bm.m;
    for (Q::shellface s : bm.subfaces) {
      if (s[3][2] == 0 && s[4][2] == 0 && s[5][2] == 0) {
        Q::face f{s, 0};
        oldsubs.append(&f);
      }
    }
    m.makeshellface(m.subfacepool, &made);
    made.sh[3] = bm.pts[0];
    made.sh[4] = bm.pts[1];
    made.sh[5] = bm.pts[2];
    newsubs.append(&made);
  }
  static meshinput data(bool segments) {
    meshinput d = hullfacetpoint().data;
    if (!segments) d.segments.clear();
    return d;
  }
  builtmesh bm;
  Q::face made;
  Q::list oldsubs{(int)sizeof(Q::face), nullptr};
  Q::list newsubs{(int)sizeof(Q::face), nullptr};
};

TEST_P(SteinerPolygon, BondsMoveToTheNewSubfaceAndBack) {
  polygon poly(GetParam().segments);
  Q& m = poly.bm.m;
  ASSERT_EQ(poly.oldsubs.len(), 3);
  m.replacepolygonsubs(&poly.oldsubs, &poly.newsubs);
  // Each edge of A B C now has the other facet's subface across it, and
  // the segment on it.
  for (int e = 0; e < 3; e++) {
    Q::face edge{poly.made.sh, 2 * e}, n, seg;
    Q::spivot(edge, n);
    ASSERT_NE(n.sh, m.dummysh) << "edge " << e;
    EXPECT_NE(n.sh, poly.made.sh);
    Q::face back;
    m.findedge(&n, Q::sorg(edge), Q::sdest(edge));
    Q::spivot(n, back);
    EXPECT_EQ(back.sh, poly.made.sh) << "edge " << e;
    Q::sspivot(edge, seg);
    EXPECT_EQ(seg.sh != m.dummysh, GetParam().segments);
    // The segment names a subface still in the structure at its edge.
    if (seg.sh != m.dummysh) {
      const Q::shellface named = Q::shellword(seg.sh, 0).sh;
      EXPECT_TRUE(named == poly.made.sh || named == n.sh) << "edge " << e;
    }
  }
  // The old subfaces are out of the structure: freed, the mesh's bonds
  // between subfaces hold without them (the tetrahedra still name them).
  for (int i = 0; i < poly.oldsubs.len(); i++) {
    const Q::face f = *static_cast<Q::face*>(poly.oldsubs[i]);
    for (int v = 0; v < 6; v += 2) {
      const Q::face e{f.sh, v};
      Q::face n, seg;
      Q::spivot(e, n);
      Q::sspivot(e, seg);
      if (Q::sorg(e) != poly.bm.pts[3] && Q::sdest(e) != poly.bm.pts[3]) {
        EXPECT_EQ(n.sh, m.dummysh);
        EXPECT_EQ(seg.sh, m.dummysh);
      }
    }
  }
  m.replacepolygonsubs(&poly.newsubs, &poly.oldsubs);
  m.shellfacedealloc(m.subfacepool, poly.made.sh);
  EXPECT_EQ(checkmesh(m), "");
}

TEST_P(SteinerPolygon, GivenBackWordForWord) {
  polygon poly(GetParam().segments);
  Q& m = poly.bm.m;
  m.shellfacedealloc(m.subfacepool, poly.made.sh);
  const picture before = takepicture(m);
  m.makeshellface(m.subfacepool, &poly.made);
  poly.made.sh[3] = poly.bm.pts[0];
  poly.made.sh[4] = poly.bm.pts[1];
  poly.made.sh[5] = poly.bm.pts[2];
  *static_cast<Q::face*>(poly.newsubs[0]) = poly.made;
  m.replacepolygonsubs(&poly.oldsubs, &poly.newsubs);
  m.replacepolygonsubs(&poly.newsubs, &poly.oldsubs);
  m.shellfacedealloc(m.subfacepool, poly.made.sh);
  const picture after = takepicture(m);
  EXPECT_TRUE(after == before) << differences(before, after);
  EXPECT_EQ(checkmesh(m), "");
}

TEST_P(SteinerPolygon, NewSubfacesTurnLikeTheReference) {
  polygon poly(GetParam().segments);
  Q& m = poly.bm.m;
  for (int side = 0; side < 2; side++) {
    Q::face ref = *static_cast<Q::face*>(poly.oldsubs[0]);
    ref.shver = side;
    double n[3];
    m.orientnewsubs(&poly.newsubs, &ref, n);
    const Q::face got = *static_cast<Q::face*>(poly.newsubs[0]);
    // Both are in the plane z = 0: they turn alike when their normals
    // point the same way along z.
    double above[3] = {0, 0, 1};
    const int refsign = exactorient(Q::sorg(ref), Q::sdest(ref), Q::sapex(ref), above);
    EXPECT_EQ(exactorient(Q::sorg(got), Q::sdest(got), Q::sapex(got), above), refsign);
    EXPECT_EQ(n[0], 0.0);
    EXPECT_EQ(n[1], 0.0);
    EXPECT_EQ(n[2], refsign < 0 ? 1.0 : -1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Steiner, SteinerPolygon, ::testing::ValuesIn(polygonrows));

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
