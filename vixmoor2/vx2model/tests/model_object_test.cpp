// The model object: defaults after construction, blocking of the drawing
// slots, the plane request, the shrink clamp and the message printer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model_testutil.h"

using namespace vx2test;

namespace {

// Switches are OR-ed into one value, so a single comparison fails if any of them starts nonzero,
// though it does not tell which; switch_edge is left out of it because it starts at 1.
TEST(ModelObject, FreshModelDrawsNothingWithDefaultSwitchesAndNoLists) {
  vixmoor2 m;
  EXPECT_EQ(m.objectkind, 0);
  EXPECT_EQ(m.switch_edge, 1u);
  unsigned int others = m.switch_facetfill | m.switch_segment | m.switch_vertex |
                        m.switch_vertexball | m.switch_vertexlabel | m.switch_facetlabel |
                        m.switch_cutplane | m.switch_shrink | m.switch_material |
                        m.switch_boundarymarker | m.switch_highlight | m.switch_sphere |
                        m.switch_cylinder | m.switch_region | m.switch_bound | m.switch_liftmap |
                        m.switch_projmap | m.switch_vector | m.switch_transparent |
                        m.switch_vorovertex | m.switch_voroedge | m.switch_voroface |
                        m.switch_vorofaceclr | m.switch_vorocell;
  EXPECT_EQ(others, 0u);
  EXPECT_EQ(m.pointlistlen + m.segmentlistlen + m.trianglelistlen + m.tetrahedronlistlen, 0);
  EXPECT_EQ(m.pointlist, nullptr);
  EXPECT_EQ(m.pointmarks, nullptr);
  EXPECT_EQ(m.vfacelist, nullptr);
  EXPECT_DOUBLE_EQ(m.shrinkfactor, 0.9);
  EXPECT_DOUBLE_EQ(m.eps3d, 1e-8);
  EXPECT_DOUBLE_EQ(m.vertexballradius, 0.1);
  EXPECT_EQ(m.vertexballres, 10);
  EXPECT_DOUBLE_EQ(m.transcolor[0], 0.827);
  EXPECT_DOUBLE_EQ(m.voroedgecolor[0], 0.2);
  EXPECT_DOUBLE_EQ(m.segcolor[3], 0.2);
  EXPECT_EQ(m.dtest[2], 3);
  EXPECT_EQ(m.filename[0], '\0');
}

// Both models hold the same lua_State pointer, so a global set through one is visible through the
// other.
TEST(ModelObject, WrapsTheProcessWideInterpreter) {
  vixmoor2 a, b;
  EXPECT_EQ(a.lstate.L(), luacxx_lua_state(false));
  EXPECT_EQ(a.lstate.L(), b.lstate.L());
}

// A signal per drawing slot, as the viewer connects them.
struct DrawSignals {
  // The signals live as long as this struct. A test declares it after the model, so it is
  // destroyed before the slots it connects to.
  Signal pre, draw, legend;
  explicit DrawSignals(vixmoor2& m) {
    pre.connect(m.sl_draw_gl_object_pre);
    draw.connect(m.sl_draw_gl_object);
    legend.connect(m.sl_legenddraw);
  }
};

// Used with allblocked to rule out a partial state: with one slot of three blocked, this returns
// true and allblocked returns false.
bool anyblocked(const vixmoor2& m) {
  return m.sl_draw_gl_object_pre.isblocked() || m.sl_draw_gl_object.isblocked() ||
         m.sl_legenddraw.isblocked();
}
bool allblocked(const vixmoor2& m) {
  return m.sl_draw_gl_object_pre.isblocked() && m.sl_draw_gl_object.isblocked() &&
         m.sl_legenddraw.isblocked();
}

// Blocks are not counted: two calls to block() are undone by one unblock().
TEST(ModelObject, BlockTwiceThenUnblockOnceReleasesAllThreeSlots) {
  vixmoor2 m;
  DrawSignals s(m);
  EXPECT_FALSE(anyblocked(m));
  m.block();
  EXPECT_TRUE(allblocked(m));
  m.block();
  EXPECT_TRUE(allblocked(m));
  m.unblock();
  EXPECT_FALSE(anyblocked(m));
  m.unblock();  // without a block: nothing changes
  EXPECT_FALSE(anyblocked(m));
  s.draw();  // the silent stand-in runs
}

TEST(ModelObject, PlaneWithoutListenerIsZeroAndWithListenerIsWhatItFills) {
  vixmoor2 m;
  // Starting at 7 shows that get_plane itself writes the zeros when nothing is connected.
  double a = 7, b = 7, c = 7, d = 7;
  m.get_plane(&a, &b, &c, &d);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(d, 0);
  struct Listener {
    void fill(double* p) {
      p[0] = 0;
      p[1] = 0;
      p[2] = 1;
      p[3] = -0.5;
    }
  } l;
  // The slot keeps a pointer to l, so l must outlive it; declared later, the slot is destroyed
  // first.
  Slot1<Listener, double*> slot(&l, &Listener::fill);
  m.sig_plane_request.connect(slot);
  m.get_plane(&a, &b, &c, &d);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(d, -0.5);
}

struct ShrinkCase {
  const char* name;
  double start;
  double step;
  double expected;
};
// gtest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const ShrinkCase& c, std::ostream* os) { *os << c.name; }

class ModelShrink : public testing::TestWithParam<ShrinkCase> {};

// The step is added, then the sum limited: 0.9 + 0.5 = 1.4 becomes 1, and 0.9 - 2 = -1.1 becomes
// 0. A NaN step must leave the factor alone, since NaN compares false with both limits and could
// slip past a plain range check.
TEST_P(ModelShrink, FactorStaysInTheUnitInterval) {
  const ShrinkCase& c = GetParam();
  vixmoor2 m;
  m.shrinkfactor = c.start;
  Signal2<double, double> sig;
  sig.connect(m.sl_shrink_3d);
  sig(123, c.step);  // the first argument is not used
  EXPECT_DOUBLE_EQ(m.shrinkfactor, c.expected);
  m.on_shrink_3d_default();
  EXPECT_DOUBLE_EQ(m.shrinkfactor, 0.9);
}

// Row names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Model, ModelShrink,
    testing::Values(ShrinkCase{"above_one_clamps", 0.9, 0.5, 1.0},
                    ShrinkCase{"below_zero_clamps", 0.9, -2, 0.0},
                    ShrinkCase{"inside_adds", 0.5, 0.25, 0.75},
                    ShrinkCase{"nan_keeps_factor", 0.9, NAN, 0.9}),
    [](const testing::TestParamInfo<ShrinkCase>& i) { return std::string(i.param.name); });

// A long message keeps its end: the reason and the line break come last.
TEST(ModelPrintf, KeepsLongMessagesWholeAndPrintsPercentLiterally) {
  // The fixed text adds 20 characters, so 255 gives a message of 275. Comparing the whole output
  // catches a lost tail as well as a lost middle.
  for (size_t length : {255, 256, 300, 511, 512, 513, 1100, 5000}) {
    std::string longtext(length, 'a');
    Outcome o = run([&] {
      vx2printf("Error:  %s: too long.\n", longtext.c_str());
      return true;
    });
    EXPECT_EQ(o.out, "Error:  " + longtext + ": too long.\n") << length;
  }
  Outcome o;
  o = run([] {
    // The percent signs arrive in an argument. If the finished text were used as a format again,
    // %d and %s would read arguments that were never passed.
    vx2printf("Writing %s\n", "out%d%s.node");
    return true;
  });
  EXPECT_EQ(o.out, "Writing out%d%s.node\n");
}

// A point's marker holds its number in the file's own counting. With five points, tet.ele maps 1
// to 5 onto indices 0 to 4, while tet0.ele maps 0 to 4 onto the same indices.
TEST(ModelObject, PointNumberAddressesTheSameRecordFromZeroOrOne) {
  for (const char* name : {"tet.ele", "tet0.ele"}) {
    Ptr<vixmoor2> m = newmodel();
    ASSERT_EQ(open(m, fixture(name)).kind, qiotest::TRUE_) << name;
    for (int i = 0; i < m->pointlistlen; i++) {
      int number = m->pointlist[i].marker;
      EXPECT_EQ(number, m->firstnumber + i);
      EXPECT_EQ(m->point_index(number), i);
    }
    // The numbers just outside the range give -1: 0 and 6 for tet.ele, -1 and 5 for tet0.ele.
    // Callers must test for it before indexing pointlist.
    EXPECT_EQ(m->point_index(m->firstnumber - 1), -1);
    EXPECT_EQ(m->point_index(m->firstnumber + m->pointlistlen), -1);
  }
}

}  // namespace
