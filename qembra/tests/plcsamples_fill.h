// The sample PLCs and the mesh check of every version's tests
// (qembrasamples/) as this version's tests use them: their names seen from
// the test namespace, and a sample put into this version's exchange
// structure.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_TESTS_PLCSAMPLES_FILL_H
#define QEMBRA142_TESTS_PLCSAMPLES_FILL_H

#include "qembra/surface/tests/surface_fixture.h"
#include "qembrasamples/meshaudit.h"
#include "qembrasamples/plcsamples.h"

namespace QEMBRA_NS {
namespace testing_mesh {

using namespace ::qembra_samples;

// Fills an initialised structure with the sample.
void fillsample(qembraio& in, const plcsample& s);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
