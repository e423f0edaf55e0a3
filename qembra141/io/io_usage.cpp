// The texts of the 1.4.1 switches: the summary, the help and the version.
#include "qembra141/io/behavior.h"
#include "qembra141/version.h"

#include <cstdio>

namespace qembra_141 {

namespace {

// The summary of the switches, one line each. It lists j and -P, which the
// parser does not know (they get the unknown-switch warning), and leaves out
// -m, -b, -s, -R, -D and -X.
const char* const kSyntax[] = {
    "  qembra [-pq__a__AriMYS__T__dzjo_fengGOJBNEFICQVvh] input_file",
    "    -p  Tetrahedralizes a piecewise linear complex.",
    "    -q  Quality mesh generation. A minimum radius-edge ratio may",
    "        be specified (default 2.0).",
    "    -a  Applies a maximum tetrahedron volume constraint.",
    "    -A  Assigns attributes to identify tetrahedra in different regions.",
    "    -r  Reconstructs and Refines a previously generated mesh.",
    "    -i  Inserts a list of additional points into mesh.",
    "    -M  Does not merge coplanar facets.",
    "    -Y  Suppresses boundary facets/segments splitting.",
    "    -S  Specifies maximum number of added Steiner points.",
    "    -T  Set a tolerance for coplanar test (default 1e-8).",
    "    -d  Diagnoses the validation of the input PLC.",
    "    -z  Numbers all output items starting from zero.",
    "    -o2 Generates second-order subparametric elements.",
    "    -P  Outputs triangulated PLC facets to .smesh file.",
    "    -f  Outputs all faces (instead of boundary faces) to .face file.",
    "    -e  Outputs subsegments to .edge file.",
    "    -n  Outputs tetrahedra neighbors to .neigh file.",
    "    -g  Outputs mesh to .mesh file for viewing by Medit.",
    "    -G  Outputs mesh to .msh file for viewing by Gid.",
    "    -O  Outputs mesh to .off file for viewing by Geomview.",
    "    -J  No jettison of unused vertices from output .node file.",
    "    -B  Suppresses output of boundary information.",
    "    -N  Suppresses output of .node file.",
    "    -E  Suppresses output of .ele file.",
    "    -F  Suppresses output of .face file.",
    "    -I  Suppresses mesh iteration numbers.",
    "    -C  Checks the consistency of the final mesh.",
    "    -Q  Quiet:  No terminal output except errors.",
    "    -V  Verbose:  Detailed information, more terminal output.",
    "    -v  Prints the version information.",
    "    -h  Help:  A brief instruction for using Qembra.",
};

// The help text around the summary: paragraphs of lines, each paragraph
// closed by an empty line; a null entry ends a paragraph.
const char* const kIntroduction[] = {
    "Qembra",
    "A quality tetrahedral mesh generator and three-dimensional Delaunay triangulator",
    nullptr,
    "  The Vixmoor mesh group",
    "  Author: the Qembra developers of the Vixmoor project",
    "  Postal contact: Vixmoor project, mesh generation",
    "  E-mail contact: qembra@vixmoor.invalid",
    nullptr,
    "What Can Qembra Do?",
    "",
    "  Qembra builds exact Delaunay tetrahedralizations of point sets, exact",
    "  constrained Delaunay tetrahedralizations of piecewise linear complexes",
    "  and graded quality meshes. In a quality mesh every tetrahedron keeps its",
    "  radius-edge ratio under a bound, which suits the meshes to finite",
    "  element and finite volume analysis.",
    nullptr,
    "Command Line Syntax:",
    "",
    "  The list below gives the command line syntax with a short",
    "  description of every switch. An underscore marks a switch that may",
    "  be followed by a number; write the number right after its switch,",
    "  with no space in between. Depending on the switches, 'input_file'",
    "  holds a piecewise linear complex or a list of nodes. The user's",
    "  manual describes the file formats and every switch in full",
    "  detail.",
    nullptr,
};

// Same form as kIntroduction: a null entry prints as an empty line. The last entry is two adjacent
// literals that the language joins into one line, so no comma may stand between them. In the third
// example -pq1.414a.1 reads as p, then q with 1.414, then a with .1, which is the 0.1 of the text.
const char* const kExamples[] = {
    "Examples of How to Use Qembra:",
    "",
    "  'qembra object' reads the points of object.node and writes their",
    "  Delaunay tetrahedralization to object.1.node and object.1.ele.",
    nullptr,
    "  'qembra -p object' reads a PLC from object.poly or object.smesh (and",
    "  perhaps object.node) and writes its constrained Delaunay",
    "  tetrahedralization to object.1.node, object.1.ele and object.1.face.",
    nullptr,
    "  'qembra -pq1.414a.1 object' reads the same PLC and writes a mesh whose",
    "  tetrahedra have a radius-edge ratio below 1.414 and a volume of at",
    "  most 0.1 to object.1.node, object.1.ele and object.1.face.",
    nullptr,
    "Please report problems and send comments to the Vixmoor mesh group "
    "<qembra@vixmoor.invalid>.",
};

// Takes the array by reference, so N is deduced from it and no end marker is needed; a null entry
// is an empty line within the text and does not stop the loop. A plain pointer would not compile
// here.
template <size_t N>
void printparagraphs(const char* const (&lines)[N]) {
  // A null pointer must not reach %s, so it is turned into an empty string; a null and an "" entry
  // thus print alike. The text goes in as an argument and not as the format, so a percent sign in
  // it would print as it stands.
  for (const char* line : lines) std::printf("%s\n", line != nullptr ? line : "");
}

}  // namespace

// kSyntax has no null entries, so the summary holds no empty line; usage adds the one that follows
// it.
void qembrabehavior::syntax() { printparagraphs(kSyntax); }

// Prints a single line, which lets usage set it inside the first paragraph of its introduction.
void qembrabehavior::versioninfo() { std::printf("%s\n", version::kVersionLine); }

// The version line stands in the first paragraph, after the description.
void qembrabehavior::usage() {
  // Entries 0 and 1 are the name and the description, printed by index so that the version line
  // can follow them. A line put before or between them would part the version line from the
  // description.
  std::printf("%s\n%s\n", kIntroduction[0], kIntroduction[1]);
  versioninfo();
  const size_t n = sizeof kIntroduction / sizeof kIntroduction[0];
  // Starts at entry 2, the null that closes the first paragraph, so an empty line follows the
  // version. The last entry is null too and sets the summary off.
  for (size_t i = 2; i < n; i++) std::printf("%s\n", kIntroduction[i] ? kIntroduction[i] : "");
  syntax();
  // The summary does not end in a null entry, so the empty line before the examples is printed
  // here.
  std::printf("\n");
  printparagraphs(kExamples);
}

}  // namespace qembra_141
