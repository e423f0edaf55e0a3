// Switches of a generator run: defaults, parsing and the help texts.
#include "qembra/io/behavior.h"
#include "qembra/qembra_ns.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qembra/io/io_internal.h"

namespace QEMBRA_NS {

// Gives each field a start value, because parse_commandline writes only the fields whose switches
// it meets. The parser does not reset the counters quality and sizemap, so it expects a freshly
// constructed object: a second parse would go on counting -q and -m where the first one stopped.
qembrabehavior::qembrabehavior() {
  plc = 0;
  quality = 0;
  reconstruct = 0;
  coarsen = 0;
  sizemap = 0;
  regionvolume = 0;
  uniformvolume = 0;
  insertpoints = 0;
  regionattributes = 0;
  dlevel = 0;
  selfintersect = 0;
  zerobased = 0;
  optimizelevel = 3;
  optimizepasses = 3;
  elementorder = 1;
  writeallfaces = 0;
  writeedges = 0;
  writeneighbors = 0;
  writevoronoi = 0;
  writemedit = 0;
  writegid = 0;
  writeoff = 0;
  noboundaryinfo = 0;
  nonodefile = 0;
  noelefile = 0;
  nofacefile = 0;
  noiteration = 0;
  nomergefacets = 0;
  nosplitboundary = 0;
  regular = 0;
  nojettison = 0;
  // Stays -1 unless a number follows -S. That number must start with a digit or a dot, so no
  // switch can bring -1 back.
  steinerlimit = -1;
  xenabled = 1;
  // No switch changes this, altqualityfactor or relativetolerance; they keep the values set here.
  altqualitytest = 0;
  checklevel = 0;
  quiet = 0;
  verbose = 0;
  withshells = 0;

  radiusedgebound = 2.0;
  // Derived from radiusedgebound at the end of parsing, and not valid before that.
  radiusedgesquared = 0.0;
#if QEMBRA_VERSION >= 143
  pflag = 0;
  minfaceangle = 20.0;
  minfaceanglecos2 = 0.0;
#endif
  maxtetvolume = -1.0;
  mindihedral = 5.0;
  maxdihedral = 165.0;
  sizeratiobound = std::sqrt(2.0);
  spacingfactor = 1.0;
  altqualityfactor = 0.6;
  coplanartolerance = 1e-8;
  relativetolerance = 1e-5;

  inputkind = INPUT_NONE;
  // The names must start out empty: an empty infilename after the loop is how the parser knows
  // that no input name was given.
  commandline[0] = '\0';
  infilename[0] = '\0';
  outfilename[0] = '\0';
  addinfilename[0] = '\0';
  bgmeshfilename[0] = '\0';
}

namespace {

// Must equal the size of the char arrays in qembrabehavior. appendcut receives a bare pointer and
// has no other way to know where the field ends.
const std::size_t kFieldSize = 1024;

// Appends to a fixed field, cutting what does not fit.
void appendcut(char *field, const char *text) {
  std::size_t len = std::strlen(field);
  if (len + 1 >= kFieldSize) return;
  std::snprintf(field + len, kFieldSize - len, "%s", text);
}

// The field is emptied first, so text must not point into that same field.
void copycut(char *field, const char *text) {
  field[0] = '\0';
  appendcut(field, text);
}

bool isdigitchar(char c) { return c >= '0' && c <= '9'; }

// Copies the run of characters from `alphabet` that starts at word[j+1]
// into scratch (at most 1023 kept) and returns the index of its last
// character; the caller continues behind it.
int readrun(const char *word, int j, const char *alphabet, char *scratch) {
  // Characters past the 1023rd are dropped, but j still moves over them, so the rest of a long
  // number is not taken for switches.
  std::size_t k = 0;
  // The test for the end of the word is needed because strchr also finds the terminating zero of
  // the alphabet.
  while (word[j + 1] != '\0' && std::strchr(alphabet, word[j + 1]) != nullptr) {
    if (k + 1 < kFieldSize) scratch[k++] = word[j + 1];
    j++;
  }
  scratch[k] = '\0';
  return j;
}

// Looks only at the character behind the switch letter. A sign does not start a number, so the
// minus in -S-1 is read as a switch letter of its own and draws the warning.
bool takesnumber(const char *word, int j) {
  return isdigitchar(word[j + 1]) || word[j + 1] == '.';
}

// The alphabet decides where a number ends. With kDecimal, -q1.4e is the bound 1.4 followed by the
// switch e; with kExponent, as after -a, the e belongs to the number, so 1e-3 is read whole.
const char *const kDecimal = "0123456789.";
const char *const kExponent = "0123456789.e-+";

// Where long is wider than int, a plain cast could change the value, so it is held to the int
// range: 3000000000 becomes 2147483647.
int tointclamped(const char *s) {
  long v = std::strtol(s, nullptr, 0);
  if (v > 2147483647L) return 2147483647;
  if (v < -2147483647L - 1) return -2147483647 - 1;
  return (int)v;
}

// The decimal form of k + 1 for a run of decimal digits of any length.
std::string incrementdigits(const std::string &digits) {
  // Leading zeros are dropped, with one zero kept for a run of nothing else: 09 gives 10 and 000
  // gives 1. Working on the characters avoids any overflow for a long run.
  std::size_t first = digits.find_first_not_of('0');
  std::string k = first == std::string::npos ? "0" : digits.substr(first);
  int i = (int)k.size() - 1;
  while (i >= 0 && k[i] == '9') k[i--] = '0';
  // The loop turned each trailing 9 into 0. If no digit is left to raise, a 1 goes in front, so 99
  // becomes 100; otherwise the digit where it stopped goes up, so 199 becomes 200.
  if (i < 0) {
    k.insert(k.begin(), '1');
  } else {
    k[i]++;
  }
  return k;
}

}  // namespace

// Works in a fixed order: read all words, let the suffix of the input name add its switches,
// refuse conflicts, settle the dependent switches, then build the file names. The conflict tests
// must see what the suffix added. On a false return the output names have not been built.
bool qembrabehavior::parse_commandline(int argc, char **argv) {
  char scratch[kFieldSize];
  int scount = 0;
  int startindex = 1;
  commandline[0] = '\0';
  if (argc == 0) {
    startindex = 0;
  } else {
    appendcut(commandline, argv[0]);
    appendcut(commandline, " ");
  }
  // With argc 0 the single switch string must still be visited, so the loop runs once.
  int words = argc == 0 ? 1 : argc;

  for (int i = startindex; i < words; i++) {
    const char *word = argv[i];
    appendcut(commandline, word);
    appendcut(commandline, " ");
    int start = 0;
    if (argc > 0) {
      // A word without a leading dash is the input name; if there are several, the last one wins.
      if (word[0] != '-') {
        copycut(infilename, word);
        continue;
      }
      start = 1;
    }
    // A case that reads a number leaves j on its last character and the loop step moves on. In
    // -pq1.414a.1 the q stands at 2, its number ends at 7, and the loop goes on with a at 8.
    for (int j = start; word[j] != '\0'; j++) {
      char c = word[j];
      switch (c) {
      case 'p': plc = 1; break;
      case 'q':
        // The count of q so far chooses the field, across words too: -q1.414q10 sets
        // radiusedgebound to 1.414 and mindihedral to 10. A q without a number still uses up its
        // place, so -qq10 sets only mindihedral. From the sixth on the number is read and dropped.
        quality++;
        if (takesnumber(word, j)) {
          j = readrun(word, j, kDecimal, scratch);
          double v = std::strtod(scratch, nullptr);
          switch (quality) {
          case 1: radiusedgebound = v; break;
          case 2: mindihedral = v; break;
          case 3: maxdihedral = v; break;
          case 4: spacingfactor = v; break;
          case 5: sizeratiobound = v; break;
          default: break;
          }
        }
        break;
      case 'r': reconstruct = 1; break;
      case 'R': coarsen = 1; break;
      case 'm':
        // Counted like -q, but the first number is the size ratio and the second the spacing
        // factor, the reverse of the fourth and fifth -q. Both switches write the same fields, so
        // the later one wins.
        sizemap++;
        if (takesnumber(word, j)) {
          j = readrun(word, j, kDecimal, scratch);
          double v = std::strtod(scratch, nullptr);
          if (sizemap == 1) sizeratiobound = v;
          if (sizemap == 2) spacingfactor = v;
        }
        break;
      case 'a':
        // With a number this is one bound for the whole mesh, without one it asks for bounds by
        // region. Giving -a twice, once each way, sets both.
        if (takesnumber(word, j)) {
          j = readrun(word, j, kExponent, scratch);
          uniformvolume = 1;
          maxtetvolume = std::strtod(scratch, nullptr);
        } else {
          regionvolume = 1;
        }
        break;
      case 'A': regionattributes++; break;
      case 'i': insertpoints = 1; break;
      case 'd': selfintersect = 1; break;
      case 'z': zerobased = 1; break;
      case 'f': writeallfaces = 1; break;
      case 'e': writeedges++; break;
      case 'n': writeneighbors++; break;
      case 'v': writevoronoi = 1; break;
      case 'g': writemedit = 1; break;
      case 'G': writegid = 1; break;
#if QEMBRA_VERSION >= 143
      case 'P': pflag = 1; break;
#endif
      case 'O': writeoff = 1; break;
      case 'M': nomergefacets = 1; break;
      case 'Y': nosplitboundary++; break;
      case 'J': nojettison = 1; break;
      case 'B': noboundaryinfo = 1; break;
      case 'N': nonodefile = 1; break;
      case 'E': noelefile = 1; break;
      case 'F': nofacefile = 1; break;
      case 'I': noiteration = 1; break;
      case 'o': ioutil::scanelementorder(word, &j, &elementorder); break;
      case 'S':
        if (takesnumber(word, j)) {
          j = readrun(word, j, kExponent, scratch);
          steinerlimit = tointclamped(scratch);
        }
        break;
      case 's':
        // The first -s sets the level and the second the number of passes; a bare -s keeps the
        // default but still counts.
        scount++;
        if (takesnumber(word, j)) {
          j = readrun(word, j, kExponent, scratch);
          int v = tointclamped(scratch);
          if (scount == 1) optimizelevel = v;
          if (scount == 2) optimizepasses = v;
        }
        break;
      case 'D': dlevel++; break;
      case 'T':
        if (takesnumber(word, j)) {
          j = readrun(word, j, kExponent, scratch);
          coplanartolerance = std::strtod(scratch, nullptr);
        }
        break;
      case 'C': checklevel++; break;
      case 'X': xenabled = 0; break;
      case 'Q': quiet = 1; break;
      case 'V': verbose++; break;
      case 'h':
      case 'H':
      case '?':
        usage();
        throw 0;
      default:
        // An unknown letter only warns and parsing goes on. A digit behind a switch that takes no
        // number ends here too, as the 3 in -p3.
        printf("Warning:  Unknown switch -%c.\n", c);
        break;
      }
    }
  }

  if (argc == 0) {
    // A bare switch string carries no input name, so a fixed one stands in and the output name
    // becomes qembra-tmpfile.1. No suffix is looked up and inputkind stays INPUT_NONE.
    copycut(infilename, "qembra-tmpfile");
  } else {
    if (infilename[0] == '\0') {
      syntax();
      throw 0;
    }
    static const struct {
      const char *suffix;
      inputkindtype kind;
    } kinds[] = {{".node", INPUT_NODES}, {".poly", INPUT_POLY},
                 {".smesh", INPUT_POLY}, {".off", INPUT_OFF},
                 {".ply", INPUT_PLY},    {".stl", INPUT_STL},
                 {".mesh", INPUT_MEDIT}, {".ele", INPUT_MESH}};
    std::size_t len = std::strlen(infilename);
    for (const auto &k : kinds) {
      std::size_t slen = std::strlen(k.suffix);
      // The length test keeps the pointer from going before the start of a short name. The dot is
      // part of each suffix, so .mesh does not match a name ending in .smesh.
      if (len >= slen && std::strcmp(infilename + len - slen, k.suffix) == 0) {
        infilename[len - slen] = '\0';
        inputkind = k.kind;
        // The suffix acts as a switch: .ele implies -r, and the other kinds except .node imply -p.
        // Hence -p with an .ele name meets the conflict below.
        if (k.kind == INPUT_MESH) {
          reconstruct = 1;
        } else if (k.kind != INPUT_NODES) {
          plc = 1;
        }
        break;
      }
    }
  }

  // -d works on a PLC and therefore turns plc on, so -d together with -r is refused by the first
  // test below.
  if (plc || selfintersect) {
    plc = 1;
    withshells = 1;
  } else {
    plc = 0;
    withshells = (reconstruct || coarsen || quality) ? 1 : 0;
  }
  radiusedgesquared = radiusedgebound * radiusedgebound;

  if (plc && reconstruct) {
    printf("Error:  Switch -r cannot use together with -p.\n");
    return false;
  }
  // With -I the output name equals the input name, so a reconstruction would use one name for both
  // the mesh it reads and the mesh it writes.
  if (reconstruct && !plc && noiteration) {
    printf("Error:  Switches %s cannot use together with -r.\n",
           "-p, -d, and -I");
    return false;
  }
  if (selfintersect && (quality || insertpoints || elementorder == 2 ||
                        writeneighbors || checklevel)) {
    printf("Error:  Switches %s cannot use together with -d.\n",
           "-q, -i, -o2, -n, and -C");
    return false;
  }

  if (reconstruct && !plc) regionattributes = 0;
  // For a plain point set the region switches are dropped. This must come before the next test, or
  // a bare -a would turn on quality there.
  if (!reconstruct && !plc) {
    regionvolume = 0;
    regionattributes = 0;
  }
  // A volume bound alone, as in -a0.1, switches refinement on with the radius-edge bound still at
  // its default of 2.0.
  if ((uniformvolume || regionvolume) && quality == 0) quality = 1;
  // A volume bound refines as -q does, and the refinement works on the
  // shells (empty ones for a point set): -a<V> alone asks for them too.
  if (quality) withshells = 1;
#if QEMBRA_VERSION >= 143
  // The default of 20 degrees gives about 0.883.
  const double c = std::cos(minfaceangle * M_PI / 180.0);
  minfaceanglecos2 = c * c;
#endif

  deriveoutputnames();
  return true;
}

void qembrabehavior::deriveoutputnames() {
  std::string in = infilename;
  std::string out;
  if (noiteration) {
    out = in;
  } else {
    // Only a run of digits behind the last dot, with something before that dot, counts as an
    // iteration number: box.1 gives box.2, while box, box.v1 and .5 get .1 appended.
    std::size_t dot = in.rfind('.');
    bool iteration = dot != std::string::npos && dot >= 1 &&
                     dot + 1 < in.size() &&
                     in.find_first_not_of("0123456789", dot + 1) ==
                         std::string::npos;
    if (iteration) {
      out = in.substr(0, dot + 1) + incrementdigits(in.substr(dot + 1));
    } else {
      out = in + ".1";
    }
  }
  copycut(outfilename, out.c_str());
  // Built from the input name, not the raised one: for box.1 the points are in box.1.a although
  // the output is box.2.
  copycut(addinfilename, (in + ".a").c_str());
  copycut(bgmeshfilename, (in + ".b").c_str());
}

// Printed on its own when no input name was given, and as a part of usage.
void qembrabehavior::syntax() {
  printf("  qembra [-prq_Ra_AiMYS_T_dzo_fenvgGOJBNEFICQVh] input_file\n");
  printf("    -p  Tetrahedralizes a piecewise linear complex (PLC).\n");
  printf("    -r  Reconstructs a previously generated mesh.\n");
  printf("    -q  Quality mesh generation (adding new mesh points to ");
  printf("improve mesh quality).\n");
  printf("    -R  Mesh coarsening (deleting redundant mesh points).\n");
  printf("    -a  Applies a maximum tetrahedron volume constraint.\n");
  printf("    -A  Assigns attributes to identify tetrahedra in different ");
  printf("regions.\n");
  printf("    -i  Inserts a list of additional points into mesh.\n");
  printf("    -M  Does not merge coplanar facets.\n");
  printf("    -Y  Suppresses boundary facets/segments splitting.\n");
  printf("    -S  Specifies maximum number of added points.\n");
  printf("    -T  Sets a tolerance for coplanar test (default 1e-8).\n");
  printf("    -d  Detects self-intersections of facets of the PLC.\n");
  printf("    -z  Numbers all output items starting from zero.\n");
  printf("    -o2 Generates second-order subparametric elements.\n");
  printf("    -f  Outputs all faces to .face file.\n");
  printf("    -e  Outputs all edges to .edge file.\n");
  printf("    -n  Outputs tetrahedra neighbors to .neigh file.\n");
  printf("    -v  Outputs Voronoi diagram to files.\n");
  printf("    -g  Outputs mesh to .mesh file for viewing by Medit.\n");
  printf("    -G  Outputs mesh to .msh file for viewing by Gid.\n");
  printf("    -O  Outputs mesh to .off file for viewing by Geomview.\n");
  printf("    -J  No jettison of unused vertices from output .node file.\n");
  printf("    -B  Suppresses output of boundary information.\n");
  printf("    -N  Suppresses output of .node file.\n");
  printf("    -E  Suppresses output of .ele file.\n");
  printf("    -F  Suppresses output of .face file.\n");
  printf("    -I  Suppresses mesh iteration numbers.\n");
  printf("    -C  Checks the consistency of the final mesh.\n");
  printf("    -Q  Quiet:  No terminal output except errors.\n");
  printf("    -V  Verbose:  Detailed information, more terminal output.\n");
  printf("    -h  Help:  A brief instruction for using Qembra.\n");
}

// The caller throws 0 after this, so a help switch ends the parse at once and later words are not
// read.
void qembrabehavior::usage() {
  printf("Qembra\n");
  printf("A Quality Tetrahedral Mesh Generator and 3D Delaunay ");
  printf("Triangulator\n");
  versioninfo();
  printf("\n");
  printf("What Can Qembra Do?\n");
  printf("\n");
  printf("  Qembra generates exact Delaunay tetrahedralizations, exact\n");
  printf("  constrained Delaunay tetrahedralizations, and quality ");
  printf("tetrahedral\n  meshes. The latter are nicely graded and whose ");
  printf("tetrahedra have\n  radius-edge ratio bounded, thus are suitable ");
  printf("for finite element and\n  finite volume analysis.\n");
  printf("\n");
  printf("Command Line Syntax:\n");
  printf("\n");
  printf("  Below is the command line syntax of Qembra with a list of ");
  printf("short\n");
  printf("  descriptions. Underscores indicate that numbers may optionally\n");
  printf("  follow certain switches.  Do not leave any space between a ");
  printf("switch\n");
  printf("  and its numeric parameter.  'input_file' contains input data\n");
  printf("  depending on the switches you supplied which may be a ");
  printf("  piecewise\n");
  printf("  linear complex or a list of nodes.  File formats and detailed\n");
  printf("  description of command line switches are found in user's ");
  printf("manual.\n");
  printf("\n");
  syntax();
  printf("\n");
  printf("Examples of How to Use Qembra:\n");
  printf("\n");
  printf("  'qembra object' reads vertices from object.node, and writes ");
  printf("their\n  Delaunay tetrahedralization to object.1.node and ");
  printf("object.1.ele.\n");
  printf("\n");
  printf("  'qembra -p object' reads a PLC from object.poly or object.");
  printf("smesh (and\n  possibly object.node) and writes its constrained ");
  printf("Delaunay\n  tetrahedralization to object.1.node, object.1.ele and ");
  printf("object.1.face.\n");
  printf("\n");
  // Parsed, this example sets plc, radiusedgebound 1.414, uniformvolume and maxtetvolume 0.1.
  printf("  'qembra -pq1.414a.1 object' reads a PLC from object.poly or\n");
  printf("  object.smesh (and possibly object.node), generates a mesh ");
  printf("whose\n  tetrahedra have radius-edge ratio smaller than 1.414 and ");
  printf("have volume\n  of 0.1 or less, and writes the mesh to ");
  printf("object.1.node, object.1.ele\n  and object.1.face.\n");
  printf("\n");
  printf("Please send bugs and comments to the Vixmoor mesh group "
         "<qembra@vixmoor.invalid>.\n");
}

void qembrabehavior::versioninfo() {
  printf("%s\n", version::kVersionLine);
  printf("\n");
  printf("%s\n", version::kCopyrightYears);
  printf("The Vixmoor mesh group\n");
  printf("Vixmoor project, mesh generation\n");
  printf("qembra@vixmoor.invalid\n");
}

}  // namespace QEMBRA_NS
