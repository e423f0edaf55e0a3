// MPEG movies of a GL window: the encoder's parameter file and one PPM
// frame per call into the encoder's standard input. The encoder runs
// without a shell, found on PATH, with the parameter file as its argument.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "skorvat/GLWindow.h"
#include "stdsys/wholefile.h"

namespace {

const char* const encoder = "mpeg_encode";

const char* const default_parameters =
    "PATTERN  IBBPBBPBBPBBPBB\n"
    "GOP_SIZE  30\n"
    "SLICES_PER_FRAME 1\n"
    "PIXEL\tHALF\n"
    "RANGE\t10\n"
    "PSEARCH_ALG\tLOGARITHMIC\n"
    "BSEARCH_ALG\tCROSS2\n"
    "IQSCALE 8\n"
    "PQSCALE 10\n"
    "BQSCALE  25\n"
    "REFERENCE_FRAME\tORIGINAL\n";

// Written whole: a failed write leaves an older file of the name as it was;
// false with *reason saying why.
bool write_parameters(std::string const& path, const char* base, const char* options, int w,
                      int h, std::string* reason) {
  WholeFileFailure failure;
  bool written = wholefile_write(path, [&](FILE* f) {
    // No option text, or an empty one, leaves the encoder its defaults.
    const char* text = options && *options ? options : default_parameters;
    std::fputs(text, f);
    // A last line without its line end would run into the fixed lines.
    if (text[std::strlen(text) - 1] != '\n')
      std::fputc('\n', f);
    std::fprintf(f, "BASE_FILE_FORMAT\tPNM\nINPUT_DIR stdin\nINPUT_CONVERT *\nINPUT\nEND_INPUT\n");
    std::fprintf(f, "PNM_SIZE %dx%d\nOUTPUT %s\n", w, h, base);
    return true;
  }, &failure);
  *reason = failure.reason;
  return written;
}

}  // namespace

bool GLWindow::dump_mpg_start(const char* base, const char* options) {
  if (mpeg_running())
    dump_mpg_stop();
  if (!base) {
    std::fprintf(stderr, "mpeg recording: no movie name\n");
    return false;
  }
  // The name ends the parameter file's OUTPUT line: a line end in it would
  // make the rest a parameter of its own.
  if (std::strpbrk(base, "\r\n")) {
    std::fprintf(stderr, "mpeg recording: the movie name holds a line end\n");
    return false;
  }
  std::string program = wFindExecutable(encoder);
  if (program.empty()) {
    std::fprintf(stderr, "mpeg recording: encoder not found: %s is not on PATH\n", encoder);
    return false;
  }
  std::string param = std::string(base) + ".param";
  mpeg_w = w();
  mpeg_h = h();
  std::string why;
  if (!write_parameters(param, base, options, mpeg_w, mpeg_h, &why)) {
    std::fprintf(stderr, "mpeg recording: unable to write %s: %s\n", param.c_str(), why.c_str());
    return false;
  }
  if (!mpeg_pipe.start(program, {encoder, param})) {
    std::fprintf(stderr, "mpeg recording: unable to start %s\n", program.c_str());
    unlink(param.c_str());
    return false;
  }
  return true;
}

void GLWindow::dump_mpg() {
  if (!mpeg_running())
    return;
  // Frames of a closed window would be black: the movie ends here.
  if (const char* why = picture_refusal()) {
    std::fprintf(stderr, "mpeg recording stopped: %s\n", why);
    dump_mpg_stop();
    return;
  }
  // The encoder takes every frame at the announced size: a frame of
  // another size would be read as a shifted run of pixels.
  if (w() != mpeg_w || h() != mpeg_h) {
    std::fprintf(stderr, "mpeg recording stopped: window resized from %dx%d to %dx%d\n", mpeg_w,
                 mpeg_h, w(), h());
    dump_mpg_stop();
    return;
  }
  bool ok;
  {
    wNoSigpipe guard;
    ok = dump_ppm(mpeg_pipe.in);
  }
  if (!ok) {
    std::fprintf(stderr, "mpeg recording stopped: the encoder no longer reads its frames\n");
    dump_mpg_stop();
  }
}

void GLWindow::dump_mpg_stop() { mpeg_pipe.finish(); }
