// What sets generator version 1.4.2 apart from its siblings built from the
// same source: its texts and the named constants that the shared code
// branches on with `if constexpr (version::...)`. A sibling version has a
// file of the same shape (qembra143/version.h). The version's targets name
// it to the shared source (QEMBRA_VERSION_H, qembra/qembra_version.cmake)
// and its public header includes it.
#ifndef QEMBRA142_VERSION_H
#define QEMBRA142_VERSION_H

namespace qembra_142 {
namespace version {

constexpr int kVersion = 142;

// First line of versioninfo() and of the usage text's version block.
constexpr const char* kVersionLine = "Version 1.4.2 (April 16, 2007).";
constexpr const char* kCopyrightYears = "Copyright 2002 - 2007";

// Volume bound of a new tetrahedron; a negative bound means "no bound".
constexpr double kNewVolumeBound = -1.0;
// sstpivot() on a subsegment whose subface has outer space on both sides
// looks for the segment's tetrahedron all the same (and fails).
constexpr bool kOuterSubsegmentGivesDummy = false;
// Edges (.edge) and Voronoi faces (.v.face) are written from the even edge
// versions: (c0,c1), (c1,c2), (c2,c0), (c0,c3), (c3,c1), (c3,c2).
constexpr bool kOddEdgeVersions = false;
// With -m every point gets at least one size slot, whether or not the
// input gives sizes.
constexpr bool kSizeSlotOnlyWithCallback = false;

// Construction.
// The point lifted off the plane of coplanar input (-p) becomes the
// current above point; no separate artificial point is kept.
constexpr bool kKeepsArtificialPoint = false;
// The new tetrahedron of a 2-3 flip takes the first tetrahedron's volume
// bound also when a given mesh is rebuilt (-r).
constexpr bool kFlip23BoundOnlyWithoutReconstruct = false;
// Volume bound of a rebuilt tetrahedron (-ra) when no volume list is given,
// and of a .vol line without a value: -1, "no bound" in this version.
constexpr double kRebuiltVolumeBound = -1.0;
// The edges of a given mesh (-r) where its boundary faces fold carry
// subsegments by the angle of the fold, needles judged by the subfaces
// beyond them; false: by the orientation over the mean edge length alone.
constexpr bool kCreasesByFold = true;

// Improvement (refinement, optimisation, Steiner point removal).
// A negative volume or area bound freezes an element: the tetrahedron is
// never bad, the subfaces and subsegments at it are never encroached.
constexpr bool kNegativeBoundFreezes = false;
// With -m the size test alone decides whether a tetrahedron is bad (ratio,
// angle, volume and the tetrahedron test give way); else it is one test
// beside them.
constexpr bool kSizeTestDecidesAlone = false;
// The acceptance tests of refinement points refuse none for -Y (else -Y
// refuses those on the hull, -YY every one on the boundary).
constexpr bool kAcceptIgnoresNoSplitBoundary = false;
// Deciding the feature sizes, -Y (like -r) keeps the points on segments
// from being retyped as segment Steiner points, and the interpolation's
// distance check holds with -Y too (else only -r keeps them, and the check
// is made only without -Y).
constexpr bool kFeatureRetypeSkippedByY = false;
// The tetrahedra that replace a suppressed volume point copy attributes and
// volume bound from the start tetrahedron given (else from the last
// tetrahedron of the point's star).
constexpr bool kVolPointCopiesFromStart = false;

// The self-intersection check, when the array of subfaces cannot be had,
// reports it as the box split's failure (else as the common out-of-memory
// error).
constexpr bool kDetectNoMemoryNamesSplit = false;

// The lines after an internal error's own line: what the user is asked to
// send.
constexpr const char* kReportRequest =
    "  Please report this bug to qembra@vixmoor.invalid. Include the\n"
    "    message above, your input data set, and the exact command\n"
    "    line you used to run this program, thank you.\n";

// Every section of faces of a Medit file is read.
constexpr bool kMeditOneFaceSection = false;

}  // namespace version
}  // namespace qembra_142

#endif
