// Whole runs of the generator on files received from outside the project
// (tests/outside/): each run in a forked child with a time limit, so that a
// crash or a hang fails its row instead of the test binary, and the mesh it
// writes read back and checked by the independent audit.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_TESTS_OUTSIDE_H
#define QEMBRA142_TESTS_OUTSIDE_H

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "qembra/tests/plcsamples_fill.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// The path of a received file.
std::string outsidefile(const std::string& name);

// What a run in the child came to.
struct outsideresult {
  int status = -1;       // the child's exit status; 128 + signal when it crashed or was killed
  int code = 0;          // the integer the run threw, 0 when it ended normally
  bool read = false;     // the file was read
  std::string printed;   // what the run printed
  std::string findings;  // what the check found wrong, "" when the mesh passes
  std::vector<std::string> written;  // the names of the files the run left, sorted
};

// A check of the written mesh against the input it was made from and what
// the run printed; one line per fault, "" when it passes.
typedef std::function<std::string(const auditedmesh& m, const plcsample& input,
                                  const std::string& printed)>
    outsidecheck;

// The audit of a run that must succeed: no flat tetrahedron, faces paired,
// the enclosed volume of a closed input surface filled, every input facet
// covered and segment a chain of edges, every tetrahedron within the
// radius-edge `ratio` and `volume` bounds (a bound <= 0: none).
outsidecheck auditall(double ratio = 0.0, double volume = 0.0);

// Runs the generator with `switches` (without the leading '-') on the
// received file `name`, its mesh written to a scratch directory, then
// `check` on what it wrote (when the run threw nothing and wrote a mesh).
// With `first` the file is meshed with those switches before, and the run
// (-r) is on the mesh written, whose boundary faces the check holds.
outsideresult runoutside(const std::string& name, const std::string& switches,
                         const outsidecheck& check = auditall(), int limit_seconds = 60,
                         const std::string& first = "");

// The findings split into the lines of tetrahedra above the radius-edge
// bound (counted in `overratio`) and everything else (returned).
std::string otherthanratio(const std::string& findings, long* overratio);

// A run that must end with a mesh filling the received surface `name`: ""
// when it does, its audit (auditall with the `volume` bound) finds nothing
// and the audit finds no more tetrahedra above the radius-edge `ratio` (a
// bound <= 0: none) than the run names at -V; else what fails.
std::string fillsinbounds(const std::string& name, const std::string& switches, double ratio,
                          double volume, int limit_seconds, const std::string& first = "");

// A row of the tables whose runs end with a mesh filling a received
// surface: the file, the switches and the bounds they give.
struct fillsrow {
  const char* name;
  const char* file;
  const char* switches;
  double ratio;         // radius-edge bound the run was given, 0: none
  double volume = 0.0;  // volume bound the audit holds, 0: none
};
void PrintTo(const fillsrow& r, std::ostream* os);
// fillsinbounds() of the row.
std::string fillsinbounds(const fillsrow& row, int limit_seconds);

// The input of a run as a sample for the audit: its points and facets.
plcsample sampleof(const qembraio& in);

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

#endif
