// What sets generator version 1.4.1 apart where it compiles the shared
// source of qembra/: its namespace, its version line and the constants the
// shared source branches on. Its switches, exchange structure, readers and
// mesh are its own files in this folder.
#ifndef QEMBRA141_VERSION_H
#define QEMBRA141_VERSION_H

namespace qembra_141 {
namespace version {

constexpr int kVersion = 141;

// The line versioninfo() prints and the usage text's version line.
constexpr const char* kVersionLine = "Version 1.4.1 (July 06, 2006).";

// The self-intersection check, when the array of subfaces cannot be had,
// reports it as the box split's failure (else as the common out-of-memory
// error).
constexpr bool kDetectNoMemoryNamesSplit = true;

// The lines after an internal error's own line: what the user is asked to
// send.
constexpr const char* kReportRequest =
    "  This is a fault of the mesh generator. Please report it; include the\n"
    "    message above, your input data set, and the exact command\n"
    "    line you used to run this program, thank you.\n";

// This version meshes the first section of faces of a Medit file; the
// others are checked and passed over with a warning.
constexpr bool kMeditOneFaceSection = true;

// The edges of a given mesh (-r) where its boundary faces fold carry
// subsegments by the angle of the fold, needles judged by the subfaces
// beyond them; false: by the orientation over the mean edge length alone.
constexpr bool kCreasesByFold = false;

}  // namespace version
}  // namespace qembra_141

#endif
