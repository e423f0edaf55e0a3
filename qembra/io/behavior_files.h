// The switches of the files a run writes or leaves out, as every version
// has them: -O (the mesh as an .off file besides), -B, -N, -E, -F and -I
// (no iteration number in the output names). Read inside each version's
// switch class, which declares around it what is its own; hence no
// include guard.

  int writeoff;
  int noboundaryinfo;
  int nonodefile;
  int noelefile;
  int nofacefile;
  int noiteration;
