// Switches of one run of the Qembra 1.4.2 mesh generator, parsed from a
// program-style command line or from a bare switch string.
#include "qembra/qembra_ns.h"
// One guard per version: both versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 142 && !defined(QEMBRA142_BEHAVIOR_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_BEHAVIOR_H)
#if QEMBRA_VERSION == 142
#define QEMBRA142_BEHAVIOR_H
#else
#define QEMBRA143_BEHAVIOR_H
#endif

#include "qembra/qembraio.h"

namespace QEMBRA_NS {

class qembrabehavior {
public:
  int plc;
  int quality;
  int reconstruct;
  int coarsen;
  int sizemap;
  int regionvolume;
  int uniformvolume;
  int insertpoints;
  int regionattributes;
  int dlevel;
  int selfintersect;
  int zerobased;
  int optimizelevel;
  int optimizepasses;
  int elementorder;
  int writeallfaces;
  int writeedges;
  int writeneighbors;
  int writevoronoi;
  int writemedit;
  int writegid;
#if QEMBRA_VERSION >= 143
  int pflag;  // -P; nothing reads it
#endif
#include "qembra/io/behavior_files.h"
  int nomergefacets;
  int nosplitboundary;
  int regular;
  int nojettison;
  int steinerlimit;
  int xenabled;
  int altqualitytest;
  int checklevel;
  int quiet;
  int verbose;
  int withshells;

  double radiusedgebound;
  double radiusedgesquared;
#if QEMBRA_VERSION >= 143
  double minfaceangle;       // degrees; only minfaceanglecos2 is derived from it
  double minfaceanglecos2;   // cos(minfaceangle)^2; nothing reads it
#endif
  double maxtetvolume;
  double mindihedral;
  double maxdihedral;
  double sizeratiobound;
  double spacingfactor;
  double altqualityfactor;
  double coplanartolerance;
  double relativetolerance;

  inputkindtype inputkind;

  char commandline[1024];
  char infilename[1024];
  char outfilename[1024];
  char addinfilename[1024];
  char bgmeshfilename[1024];

  qembrabehavior();

  // argc >= 1: argv[0] is the program name, then switch words and the input
  // name. argc == 0: argv[0] is one switch string without a leading '-'.
  // Returns false on conflicting switches; throws 0 after printing help.
  bool parse_commandline(int argc, char **argv);

  void syntax();
  void usage();
  void versioninfo();

private:
  // Output, additional-points and background-mesh names from infilename.
  void deriveoutputnames();
};

}  // namespace QEMBRA_NS

#endif
