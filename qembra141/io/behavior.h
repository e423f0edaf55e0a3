// Switches of one run of the 1.4.1 generator: the fields every step reads,
// parsed once from an argument vector or a bare switch string.
#ifndef QEMBRA141_BEHAVIOR_H
#define QEMBRA141_BEHAVIOR_H

namespace qembra_141 {

class qembrabehavior {
public:
  // Kind of the input file, from its suffix.
  enum inputkindtype {
    INPUTNONE = 0,
    INPUTNODES = 1,  // ".node"
    INPUTPOLY = 2,   // ".poly" or ".smesh"
    INPUTOFF = 3,    // ".off"
    INPUTPLY = 4,    // ".ply"
    INPUTSTL = 5,    // ".stl"
    INPUTMEDIT = 6,  // ".mesh"
    INPUTMESH = 7    // ".ele"
  };

  int plcinput;
  int reconstruct;
  int quality;
  int smoothing;
  int writemetrics;
  int usebgmesh;
  int regionvolume;  // -a without a number: each region's own volume bound
  int globalvolume;
  int insertpoints;
  int regionattributes;
  int flattetsplit;
  int cdtenforcement;
  int diagnose;
  int zerobased;
  int elementorder;
  int writefaces;
  int writeedges;
  int writeneighbors;
  int writemedit;
  int writegid;
#include "qembra/io/behavior_files.h"
  int nofacetmerge;
  int noboundarysplit;
  int regularmode;
  int keepallpoints;
  int maxsteiner;
  int segrepairmode;
  int checklevel;
  int quiet;
  int verbose;
  int tolerancecount;
  int withshells;

  double radiusedgebound;
  double radiusedgebound2;
  double minfaceangle;
  double faceanglecos2;
  double maxtetvolume;
  double sliverangle;
  double edgesizeratio;
  double spacingratio;
  double thirdratio;
  double coplanartol;
  double splittol;

  inputkindtype inputkind;

  char commandline[1024];
  char inputname[1024];
  char outfilename[1024];
  char bgmeshname[1024];

  qembrabehavior();

  // argc >= 1: argv[0] is the program name, then switch words ("-...") and
  // the input name. argc == 0: argv[0] is one switch string without '-'.
  // False after a conflict or a name too long for the name fields; help,
  // version and a missing input name throw 0.
  bool parse_commandline(int argc, char** argv);

  void syntax();
  void usage();
  void versioninfo();

private:
  // One switch word from its character `start` on; `ratios` counts the R's.
  void scanswitches(const char* word, int start, int* ratios);
  // inputkind and the name without its suffix, from inputname.
  void cutsuffix();
  // outfilename and bgmeshname from inputname; false when they do not fit.
  bool derivenames();
};

}  // namespace qembra_141

#endif
