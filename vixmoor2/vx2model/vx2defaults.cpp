// The display defaults of each draw mode and the table of switches each mode
// offers (the toolbox activates its controls from it).
#include <cstring>

#include "vx2model/vx2drawkit.h"

using namespace vx2draw;

namespace {

// Availability of one switch in one mode.
enum Avail { kNo, kYes, kIf };

struct Feature {
  const char* name;
  Avail mode[4];  // modes 1 to 4
};

// kIf rows ask the model at that moment (see conditional()).
const Feature kFeatures[] = {
    {"switch_edge", {kNo, kNo, kYes, kYes}},
    {"switch_facetfill", {kNo, kYes, kYes, kYes}},
    {"switch_transparent", {kYes, kYes, kYes, kNo}},
    {"switch_segment", {kYes, kYes, kIf, kYes}},
    {"switch_vertex", {kYes, kYes, kYes, kYes}},
    {"switch_vertexlabel", {kYes, kYes, kYes, kYes}},
    {"switch_facetlabel", {kNo, kYes, kNo, kNo}},
    {"switch_cutplane", {kNo, kYes, kYes, kYes}},
    {"switch_shrink", {kYes, kYes, kYes, kYes}},
    {"switch_material", {kNo, kNo, kIf, kNo}},
    {"switch_boundarymarker", {kNo, kIf, kIf, kNo}},
    {"switch_highlight", {kIf, kIf, kIf, kNo}},
    {"switch_vorovertex", {kNo, kNo, kIf, kNo}},
    {"switch_voroedge", {kNo, kNo, kIf, kNo}},
    {"switch_voroface", {kNo, kNo, kIf, kNo}},
    {"switch_vorofaceclr", {kNo, kNo, kIf, kNo}},
    {"switch_vorocell", {kNo, kNo, kIf, kNo}},
    {"switch_sphere", {kNo, kIf, kIf, kIf}},
    {"switch_cylinder", {kNo, kIf, kIf, kIf}},
    {"switch_bound", {kNo, kIf, kNo, kNo}},
    {"switch_vector", {kNo, kYes, kIf, kIf}},
};

bool conditional(const vixmoor2& m, const char* name) {
  auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
  if (is("switch_segment")) return m.segmentlistlen > 0;
  if (is("switch_material")) return length(m.regiontable) > 0;
  if (is("switch_boundarymarker")) return m.trianglelistlen > 0 && length(m.boundtable) > 0;
  if (is("switch_highlight")) return length(m.dsimlist) > 0;
  if (is("switch_vorovertex")) return m.vpointlistlen > 0;
  if (is("switch_voroedge")) return m.vedgelistlen > 0;
  if (is("switch_voroface") || is("switch_vorofaceclr")) return length(m.vfacelist) > 0;
  if (is("switch_vorocell")) return length(m.vcelllist) > 0;
  if (is("switch_sphere")) return length(m.dsphlist) > 0;
  if (is("switch_cylinder")) return length(m.dcyllist) > 0;
  // The selection array counts as soon as it exists, even when empty.
  if (is("switch_bound")) return m.boundtrilist != nullptr;
  if (is("switch_vector")) return length(m.vectlist) > 0;
  return false;
}

}  // namespace

bool vixmoor2::have_feature(const char* name) {
  if (name == nullptr || objectkind < 1 || objectkind > 4) return false;
  for (const Feature& f : kFeatures) {
    if (std::strcmp(f.name, name) != 0) continue;
    Avail a = f.mode[objectkind - 1];
    return a == kYes || (a == kIf && conditional(*this, name));
  }
  return false;
}

void vixmoor2::set_defaults() {
  switch (objectkind) {
    case 1:
      set_defaults_PSLG();
      break;
    case 2:
      set_defaults_PLC();
      break;
    case 3:
      set_defaults_MESH();
      break;
    case 4:
      set_defaults_GEOM();
      break;
    default:
      break;
  }
  writeobj();
}

void vixmoor2::set_defaults_PSLG() { switch_segment = 1; }

void vixmoor2::set_defaults_PLC() {
  if (have_feature("switch_boundarymarker")) switch_boundarymarker = 1;
  if (have_feature("switch_sphere")) switch_sphere = 1;
  if (have_feature("switch_cylinder")) switch_cylinder = 1;
  switch_segment = 1;
}

void vixmoor2::set_defaults_MESH() {
  if (have_feature("switch_material")) switch_material = 1;
  if (have_feature("switch_boundarymarker")) switch_boundarymarker = 1;
  if (have_feature("switch_sphere")) switch_sphere = 1;
  if (have_feature("switch_cylinder")) switch_cylinder = 1;
  switch_shrink = 1;
  switch_facetfill = 0;
  switch_edge = 1;
}

// The cut array for drawn simplices is sized at every geometry drawing,
// which is the only place that fills it; the defaults need not make it.
void vixmoor2::set_defaults_GEOM() {
  if (have_feature("switch_sphere")) switch_sphere = 1;
  if (have_feature("switch_cylinder")) switch_cylinder = 1;
  switch_edge = 1;
}
