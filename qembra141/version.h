// What sets generator version 1.4.1 apart where it compiles the shared
// source of qembra/: its namespace and its version line. 1.4.1 builds only
// the pieces it shares (predicates, containers, comparison and line
// functions) from there; its switches, exchange structure, readers and mesh are its
// own files in this folder.
#ifndef QEMBRA141_VERSION_H
#define QEMBRA141_VERSION_H

namespace qembra_141 {
namespace version {

constexpr int kVersion = 141;

// The line versioninfo() prints and the usage text's version line.
constexpr const char* kVersionLine = "Version 1.4.1 (July 06, 2006).";

}  // namespace version
}  // namespace qembra_141

#endif
