// The small meshes the output tests write.
#include "qembra141/output/tests/output_fixtures.h"

namespace qembra_141 {
namespace testing_mesh {

meshinput markedcubefrom1() {
  meshinput d = markedcube();
  d.firstnumber = 1;
  return d;
}

meshinput markedcubewithregions() {
  meshinput d = markedcube();
  d.prepare = [](qembraio& in) {
    in.numberofholes = 1;
    in.holelist = new double[3]{0.25, 0.5, 2.0};
    in.numberofregions = 2;
    // Five values a region, with the attribute fourth.
    in.regionlist = new double[10]{0.5, 0.5, 0.5, 2.9, 0.125, 0.1, 0.2, 0.3, -1.5, -1.0};
  };
  return d;
}

meshinput facetmarkersonly() {
  meshinput d = cube5();
  d.facetmarkers = {7};
  return d;
}

meshinput regioncube() {
  meshinput d = cube5();
  for (size_t i = 0; i < d.tets.size(); i++) d.tetattributes.push_back({10.0 + (double)i});
  return d;
}

meshinput periodiccube() {
  meshinput d = cube5();
  d.triangles = hulltriangles(d);
  for (const auto& t : d.triangles) {
    // The sum of the corner heights tells the facets apart: 0 for the bottom, 3 for the top with
    // its corners at z = 1, and 1 or 2 for a side triangle, which mixes both heights.
    double z = d.points[t[0]][2] + d.points[t[1]][2] + d.points[t[2]][2];
    d.facetmarkers.push_back(z == 0.0 ? 1 : z == 3.0 ? 2 : 3);
  }
  d.segments = {{0, 1}, {4, 5}};
  d.prepare = [](qembraio& in) {
    in.numberofpbcgroups = 1;
    // The parentheses zero the group, so only the nonzero matrix entries need setting below.
    in.pbcgrouplist = new qembraio::pbcgroup[1]();
    qembraio::pbcgroup& g = in.pbcgrouplist[0];
    g.facetmarker1 = 1;
    g.facetmarker2 = 2;
    for (int i = 0; i < 4; i++) g.transformmatrix[i][i] = 1.0;
    g.transformmatrix[2][3] = 1.0;
  };
  return d;
}

meshinput periodiccubefrom1() {
  meshinput d = periodiccube();
  d.firstnumber = 1;
  return d;
}

// Call it after the mesh is built and before any writer runs. Each block acts only if its switch
// or periodic group is present, so it suits every fixture.
void finishmesh(builtmesh& bm) {
  qembramesh& m = bm.m;
  if (bm.b.quality) {
    // Sizes 0.25, 0.5, ... in input order (the transfer leaves them unset).
    for (size_t i = 0; i < bm.pts.size(); i++) bm.pts[i][m.pointmtrindex] = 0.25 * (double)(i + 1);
  }
  if (bm.b.regionattributes) {
    // Index 1 follows the attribute regioncube gives at index 0, hence the count of 2 set below.
    for (size_t i = 0; i < bm.tets.size(); i++) m.setelemattribute(bm.tets[i], 1, 100.0 + (double)i);
    bm.in.numberoftetrahedronattributes = 2;
  }
  if (bm.in.numberofpbcgroups > 0) {
    for (size_t i = 0; i < bm.subfaces.size(); i++) {
      const int marker = bm.in.facetmarkerlist[m.shellmark(bm.subfaces[i]) - 1];
      // Bottom and top join group 0; the sides get -1, which matches no group, so outpbcnodes
      // skips them.
      m.setshellpbcgroup(bm.subfaces[i], marker == 1 || marker == 2 ? 0 : -1);
    }
    // Points 2 and 3 need the FACET_STEINER type because outpbcpartner reads the link of no other
    // type. Points 0 and 1 get their partners through the segment record instead. Linking bottom
    // to top is enough, since pairs are collected from the first facet.
    for (int p : {2, 3}) {
      m.setpointtype(bm.pts[p], qembramesh::FACET_STEINER);
      m.setpoint2pbcpt(bm.pts[p], bm.pts[p + 4]);
    }
    // The two matrices are inverses: map raises z from 0 to 1 and back lowers it from 1 to 0, one
    // for each side of the record.
    const double map[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 1}};
    const double back[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, -1}, {0, 0, 0, 1}};
    bm.addsegmentpbc(0, 1, 1, 2, map, back);
  }
}

}  // namespace testing_mesh
}  // namespace qembra_141
