// Switches of a 1.4.1 run: the defaults, the scan of the switch letters and
// what is derived after it (input kind, shell faces, names).
#include "qembra141/io/behavior.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "qembra/io/io_internal.h"

namespace qembra_141 {

// A few defaults act as marks that a switch was not given: maxsteiner and maxtetvolume start at
// -1, and inputkind stays INPUTNONE until a suffix is recognised. smoothing and segrepairmode
// start at 1 and are turned off by switches. radiusedgebound2 and faceanglecos2 are placeholders
// until parse_commandline derives them.
qembrabehavior::qembrabehavior()
    : plcinput(0), reconstruct(0), quality(0), smoothing(1), writemetrics(0), usebgmesh(0),
      regionvolume(0), globalvolume(0), insertpoints(0), regionattributes(0), flattetsplit(0),
      cdtenforcement(0), diagnose(0), zerobased(0), elementorder(1), writefaces(0), writeedges(0),
      writeneighbors(0), writemedit(0), writegid(0), writeoff(0), noboundaryinfo(0), nonodefile(0),
      noelefile(0), nofacefile(0), noiteration(0), nofacetmerge(0), noboundarysplit(0),
      regularmode(0), keepallpoints(0), maxsteiner(-1), segrepairmode(1), checklevel(0),
      quiet(0), verbose(0), tolerancecount(0), withshells(0), radiusedgebound(2.0),
      radiusedgebound2(0.0), minfaceangle(20.0), faceanglecos2(0.0), maxtetvolume(-1.0),
      sliverangle(170.0), edgesizeratio(std::sqrt(2.0)), spacingratio(0.5), thirdratio(0.6),
      coplanartol(1e-8), splittol(1e-5), inputkind(INPUTNONE) {
  commandline[0] = '\0';
  inputname[0] = '\0';
  outfilename[0] = '\0';
  bgmeshname[0] = '\0';
}

namespace {

// Must equal the size of the char arrays in qembrabehavior, because the length checks and copies
// below rely on it. The longest name is 1023 characters plus the terminator.
const int kNameSize = 1024;

// The command line is a record of what was asked: what does not fit is cut.
void appendline(char* line, const char* text) {
  size_t used = std::strlen(line);
  if (used + 1 < (size_t)kNameSize) std::snprintf(line + used, kNameSize - used, "%s", text);
}

const char* const kPlainNumber = "0123456789.";
const char* const kAnyNumber = "0123456789.e-+";

// A switch takes a number only when a digit or a point follows it at once.
bool numberfollows(const char* word, int j) {
  // A sign does not start a number: in a-5 the a counts as bare, and the scan then meets - as a
  // letter of its own.
  char c = word[j + 1];
  return (c >= '0' && c <= '9') || c == '.';
}

// The number after word[j] in the characters of `alphabet`: *j moves to its
// last character. The text is kept in `text` (at most 1023 characters).
void takenumber(const char* word, int* j, const char* alphabet, char* text) {
  int k = 0;
  // strchr also finds the terminating zero of the alphabet, so the end of the word has to be
  // tested first. Characters beyond the buffer are still passed over, so that the scan does not
  // read them as switches.
  while (word[*j + 1] != '\0' && std::strchr(alphabet, word[*j + 1]) != nullptr) {
    if (k < kNameSize - 1) text[k++] = word[*j + 1];
    (*j)++;
  }
  text[k] = '\0';
}

int clampedint(long v) {
  // Matters where long is wider than int: S3000000000 becomes 2147483647 instead of wrapping to a
  // negative count.
  if (v > 2147483647L) return 2147483647;
  if (v < -2147483647L - 1) return -2147483647 - 1;
  return (int)v;
}

// Returns false in every case, so that a caller can report and fail in one return statement.
bool refusename(const char* what, size_t length) {
  std::printf("Input error:  %s too long (%lu characters, at most %d).\n", what,
              (unsigned long)length, kNameSize - 1);
  return false;
}

}  // namespace

namespace {

// The letters that take no number: each sets its field to a value or, for
// the counters, raises it by one.
enum switchaction { SET, COUNT };

// The member pointer lets one loop body serve all these letters. COUNT rows ignore value, so VV
// leaves verbose at 2.
struct plainswitch {
  char letter;
  int qembrabehavior::*field;
  switchaction action;
  int value;  // what SET stores
};

// This table is searched before the switch statement in scanswitches, so a letter listed here
// never reaches a case there. Letters are case-sensitive: q takes a ratio, Q silences.
const plainswitch kPlainSwitches[] = {
    {'p', &qembrabehavior::plcinput, SET, 1},
    {'r', &qembrabehavior::reconstruct, SET, 1},
    {'A', &qembrabehavior::regionattributes, COUNT, 0},
    {'i', &qembrabehavior::insertpoints, SET, 1},
    {'m', &qembrabehavior::writemetrics, SET, 1},
    {'b', &qembrabehavior::usebgmesh, SET, 1},
    {'d', &qembrabehavior::diagnose, SET, 1},
    {'z', &qembrabehavior::zerobased, SET, 1},
    {'f', &qembrabehavior::writefaces, SET, 1},
    {'e', &qembrabehavior::writeedges, SET, 1},
    {'n', &qembrabehavior::writeneighbors, COUNT, 0},
    {'g', &qembrabehavior::writemedit, SET, 1},
    {'G', &qembrabehavior::writegid, SET, 1},
    {'O', &qembrabehavior::writeoff, SET, 1},
    {'M', &qembrabehavior::nofacetmerge, SET, 1},
    {'Y', &qembrabehavior::noboundarysplit, COUNT, 0},
    {'J', &qembrabehavior::keepallpoints, SET, 1},
    {'B', &qembrabehavior::noboundaryinfo, SET, 1},
    {'N', &qembrabehavior::nonodefile, SET, 1},
    {'E', &qembrabehavior::noelefile, SET, 1},
    {'F', &qembrabehavior::nofacefile, SET, 1},
    {'I', &qembrabehavior::noiteration, SET, 1},
    {'D', &qembrabehavior::cdtenforcement, COUNT, 0},
    {'C', &qembrabehavior::checklevel, COUNT, 0},
    {'X', &qembrabehavior::segrepairmode, SET, 0},
    {'Q', &qembrabehavior::quiet, SET, 1},
    {'V', &qembrabehavior::verbose, COUNT, 0},
};

const plainswitch* findplain(char letter) {
  for (const plainswitch& s : kPlainSwitches) {
    if (s.letter == letter) return &s;
  }
  return nullptr;
}

}  // namespace

// One letter is one switch; the letters that take a number read it here.
void qembrabehavior::scanswitches(const char* word, int start, int* ratios) {
  char text[kNameSize];
  // takenumber leaves j on the number's last character and the loop's increment steps past it. For
  // pq1.414Q this sets plcinput, then quality with radiusedgebound 1.414, then quiet.
  for (int j = start; word[j] != '\0'; j++) {
    const char c = word[j];
    if (const plainswitch* s = findplain(c)) {
      if (s->action == SET) this->*(s->field) = s->value;
      else (this->*(s->field))++;
      continue;
    }
    switch (c) {
      case 'q':
        quality = 1;
        if (numberfollows(word, j)) {
          // The plain alphabet has no e, so q1.2e reads 1.2 and then the switch e. The other
          // numbers read here accept exponents and would take that e as part of their text.
          takenumber(word, &j, kPlainNumber, text);
          radiusedgebound = std::strtod(text, nullptr);
        }
        break;
      case 'a':
        quality = 1;
        // The two forms are independent and may be combined: a0.1a sets a global bound of 0.1 and
        // also the regions' own bounds. Either form turns quality on, even a0, which sets no
        // global bound.
        if (numberfollows(word, j)) {
          takenumber(word, &j, kAnyNumber, text);
          maxtetvolume = std::strtod(text, nullptr);
          // A bound of 0 (or below) is no bound, as in every version: no
          // tetrahedron could ever meet it.
          globalvolume = maxtetvolume > 0.0 ? 1 : 0;
        } else {
          regionvolume = 1;
        }
        break;
      case 'o':
        ioutil::scanelementorder(word, &j, &elementorder);
        break;
      case 'S':
        if (numberfollows(word, j)) {
          takenumber(word, &j, kAnyNumber, text);
          // Base 0 makes a leading zero mean octal, so S010 gives 8.
          maxsteiner = clampedint(std::strtol(text, nullptr, 0));
        }
        break;
      case 's':
        if (numberfollows(word, j)) {
          takenumber(word, &j, kAnyNumber, text);
          sliverangle = std::strtod(text, nullptr);
          if (sliverangle >= 180.0) smoothing = 0;
        }
        break;
      case 'R':
        (*ratios)++;
        if (numberfollows(word, j)) {
          takenumber(word, &j, kAnyNumber, text);
          double v = std::strtod(text, nullptr);
          if (*ratios == 1) edgesizeratio = v;
          if (*ratios == 2) spacingratio = v;
          if (*ratios == 3) thirdratio = v;
        }
        break;
      case 'T':
        tolerancecount++;
        if (numberfollows(word, j)) {
          takenumber(word, &j, kAnyNumber, text);
          double v = std::strtod(text, nullptr);
          if (tolerancecount == 1) coplanartol = v;
          if (tolerancecount == 2) splittol = v;
        }
        break;
      case 'v':
        versioninfo();
        throw 0;
      case 'h':
      case 'H':
      case '?':
        usage();
        throw 0;
      default: std::printf("Warning:  Unknown switch -%c.\n", c); break;
    }
  }
}

void qembrabehavior::cutsuffix() {
  struct suffixkind {
    const char* suffix;
    inputkindtype kind;
  };
  static const suffixkind kSuffixes[] = {
      {".node", INPUTNODES}, {".poly", INPUTPOLY}, {".smesh", INPUTPOLY}, {".off", INPUTOFF},
      {".ply", INPUTPLY},    {".stl", INPUTSTL},   {".mesh", INPUTMEDIT}, {".ele", INPUTMESH}};
  const size_t len = std::strlen(inputname);
  for (const suffixkind& s : kSuffixes) {
    const size_t slen = std::strlen(s.suffix);
    // The length test comes first, since a name shorter than the suffix would put the comparison
    // before the start of the array.
    if (len < slen || std::strcmp(inputname + len - slen, s.suffix) != 0) continue;
    inputname[len - slen] = '\0';
    inputkind = s.kind;
    // The suffix acts like a switch: .ele implies -r, and every other kind except .node implies
    // -p. This has to happen before the conflict checks, which therefore also refuse -r with
    // box.poly.
    if (s.kind == INPUTMESH) reconstruct = 1;
    else if (s.kind != INPUTNODES) plcinput = 1;
    return;
  }
}

// An iteration number is the digits after the last '.' that is not the
// first character: box.1 goes on as box.2, box.09 as box.10. The number is
// counted up in its decimal digits, so no length of it overflows.
bool qembrabehavior::derivenames() {
  const std::string in = inputname;
  std::string out = in + ".1";
  if (noiteration) {
    out = in;
  } else {
    size_t dot = in.rfind('.');
    // Steps back over a dot that ends the name, as no digits follow it.
    while (dot != std::string::npos && dot >= 1 && dot + 1 >= in.size()) {
      dot = dot >= 1 ? in.rfind('.', dot - 1) : std::string::npos;
    }
    if (dot != std::string::npos && dot >= 1) {
      std::string digits = in.substr(dot + 1);
      if (digits.find_first_not_of("0123456789") == std::string::npos) {
        // Leading zeros go first. For box.0 nothing remains, find_first_not_of gives npos, min
        // limits the erase to the whole string, and the insert below yields box.1. A name such as
        // box.a keeps its ending and becomes box.a.1.
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
        int k = (int)digits.size() - 1;
        while (k >= 0 && digits[k] == '9') digits[k--] = '0';
        if (k >= 0) digits[k]++;
        else digits.insert(0, 1, '1');
        out = in.substr(0, dot + 1) + digits;
      }
    }
  }
  const std::string bg = in + ".b";
  // Both lengths are checked before either field is written, so a refusal leaves both names as
  // they were.
  if (out.size() >= (size_t)kNameSize) return refusename("Output file name", out.size());
  if (bg.size() >= (size_t)kNameSize) return refusename("Background mesh file name", bg.size());
  std::memcpy(outfilename, out.c_str(), out.size() + 1);
  std::memcpy(bgmeshname, bg.c_str(), bg.size() + 1);
  return true;
}

bool qembrabehavior::parse_commandline(int argc, char** argv) {
  const bool switchstring = argc == 0;
  const int count = switchstring ? 1 : argc;
  commandline[0] = '\0';
  if (!switchstring) {
    appendline(commandline, argv[0]);
    appendline(commandline, " ");
  }
  int ratios = 0;
  for (int i = switchstring ? 0 : 1; i < count; i++) {
    appendline(commandline, argv[i]);
    appendline(commandline, " ");
    if (switchstring) {
      scanswitches(argv[i], 0, &ratios);
    } else if (argv[i][0] == '-') {
      scanswitches(argv[i], 1, &ratios);
    } else {
      const size_t len = std::strlen(argv[i]);
      if (len >= (size_t)kNameSize) return refusename("Input file name", len);
      // A later name replaces an earlier one, so the last input name counts.
      std::memcpy(inputname, argv[i], len + 1);
    }
  }
  if (switchstring) {
    std::snprintf(inputname, kNameSize, "%s", "qembra-tmpfile");
  } else {
    if (inputname[0] == '\0') {
      syntax();
      throw 0;
    }
    cutsuffix();
  }

  // -d implies -p. Setting plcinput before the checks lets the first of them refuse -d with -r as
  // well.
  if (plcinput || diagnose) {
    plcinput = 1;
    withshells = 1;
  } else {
    withshells = reconstruct || quality ? 1 : 0;
  }
  // Squared only after the scan, since q may have changed the bound: 2.0 gives 4.0, 1.414 gives
  // about 2.0.
  radiusedgebound2 = radiusedgebound * radiusedgebound;

  if (plcinput && reconstruct) {
    std::printf("Error:  Switch -r cannot use together with -p.\n");
    return false;
  }
  // Only -I can lead here, as plcinput was refused just above. With -I the output name is the
  // input name itself.
  if (!plcinput && reconstruct && noiteration) {
    std::printf("Error:  Switches %s cannot use together with -r.\n", "-p, -d, -c, and -I");
    return false;
  }
  if (diagnose && (quality || insertpoints || elementorder == 2 || writeneighbors || checklevel)) {
    std::printf("Error:  Switches %s cannot use together with -d.\n", "-q, -i, -o2, -n, and -C");
    return false;
  }

  // A reconstructed mesh keeps regionvolume, while input that is neither a PLC nor a mesh loses
  // both region switches.
  if (reconstruct) {
    regionattributes = 0;
  } else if (!plcinput) {
    regionvolume = 0;
    regionattributes = 0;
  }
  // The angle is converted from degrees: the default 20 gives a cosine of about 0.940 and a square
  // of about 0.883.
  const double c = std::cos(3.141592653589793 * minfaceangle / 180.0);
  faceanglecos2 = c * c;
  return derivenames();
}

}  // namespace qembra_141
