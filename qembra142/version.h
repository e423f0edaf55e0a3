// What sets this generator version apart from 1.4.1 and 1.4.3: the version
// line and the version-dependent constants. Code that differs between the
// versions reads them from here, so a sibling version changes this file only.
#ifndef QEMBRA142_VERSION_H
#define QEMBRA142_VERSION_H

namespace qembra_142 {
namespace version {

// First line of versioninfo() and of the usage text's version block.
constexpr const char* kVersionLine = "Version 1.4.2 (April 16, 2007).";
constexpr const char* kCopyrightYears = "Copyright 2002 - 2007";

}  // namespace version
}  // namespace qembra_142

#endif
