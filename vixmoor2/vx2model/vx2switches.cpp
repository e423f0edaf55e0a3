// The display switches and the Lua switch table: the model reads the table
// when a key changes and writes its switches back after changing them itself.
#include "vx2model/vx2model.h"
#include "stdcxx/vxassert.h"
#include "wincxx/wincxxdbg.h"

namespace {

// The 21 keys of the table, in the order every operation visits them. Each
// key is reached from a table object of its own: following a key that
// aliases another (switch_shrink, switch_cutplane) moves the object it was
// reached from, and a sibling reached from that object would be the wrong
// value.
struct SwitchKey {
  const char* key;
  unsigned int vixmoor2::*member;
};

const SwitchKey kSwitchKeys[] = {
    {"switch_cutplane", &vixmoor2::switch_cutplane},
    {"switch_shrink", &vixmoor2::switch_shrink},
    {"switch_edge", &vixmoor2::switch_edge},
    {"switch_material", &vixmoor2::switch_material},
    {"switch_boundarymarker", &vixmoor2::switch_boundarymarker},
    {"switch_vertex", &vixmoor2::switch_vertex},
    {"switch_vertexlabel", &vixmoor2::switch_vertexlabel},
    {"switch_facetlabel", &vixmoor2::switch_facetlabel},
    {"switch_vector", &vixmoor2::switch_vector},
    {"switch_bound", &vixmoor2::switch_bound},
    {"switch_highlight", &vixmoor2::switch_highlight},
    {"switch_sphere", &vixmoor2::switch_sphere},
    {"switch_cylinder", &vixmoor2::switch_cylinder},
    {"switch_segment", &vixmoor2::switch_segment},
    {"switch_facetfill", &vixmoor2::switch_facetfill},
    {"switch_transparent", &vixmoor2::switch_transparent},
    {"switch_vorovertex", &vixmoor2::switch_vorovertex},
    {"switch_voroedge", &vixmoor2::switch_voroedge},
    {"switch_voroface", &vixmoor2::switch_voroface},
    {"switch_vorofaceclr", &vixmoor2::switch_vorofaceclr},
    {"switch_vorocell", &vixmoor2::switch_vorocell},
};
const int kSwitchCount = sizeof kSwitchKeys / sizeof kSwitchKeys[0];

}  // namespace

int vixmoor2::set_switchobj(const LuaObj& obj) {
  sl_switch.disconnect();
  w_switch = Ptr<LuaObjRef>(new LuaObjRef(obj));
  return readobj();
}

void vixmoor2::connectobj() {
  // Binding comes first: connecting an unbound model is a call-order fault.
  VX_ASSERT(w_switch.p != nullptr, "w_switch");
  Ptr<int> held = sl_switch.block();
  for (const SwitchKey& k : kSwitchKeys) {
    LuaObj table = **w_switch;
    LuaObj value(table, std::string(k.key));
    value.force_changed_signal()->connect(sl_switch, false);
  }
}

int vixmoor2::readobj() {
  wDbgPrintf("vixmoor", "void vixmoor2::readobj()\n");
  if (w_switch.p == nullptr) return 0;
  bool flags[kSwitchCount] = {};
  for (int i = 0; i < kSwitchCount; i++) {
    LuaObj table = **w_switch;
    LuaObj value(table, std::string(kSwitchKeys[i].key));
    LuaObjGet(flags[i], value);
  }
  for (int i = 0; i < kSwitchCount; i++) this->*kSwitchKeys[i].member = flags[i] ? 1 : 0;
  return 1;
}

void vixmoor2::writeobj() {
  wDbgPrintf("vixmoor", "void vixmoor2::writeobj()\n");
  if (w_switch.p == nullptr) return;
  Ptr<int> held = sl_switch.block();
  for (const SwitchKey& k : kSwitchKeys) {
    LuaObj table = **w_switch;
    LuaObj value(table, std::string(k.key));
    value = Ptr<LuaType>(new LuaBool(this->*k.member == 1));
  }
}

void vixmoor2::apply() {
  writeobj();
  sig_changed();
}
