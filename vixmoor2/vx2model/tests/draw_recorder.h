// A stand-in for the GL library behind the model's drawings: every call
// becomes one line "name(arg, arg, ...)" (numbers as %g, enums by name), so a
// test reads what a drawing drew without a display.
#ifndef VX2MODEL_TESTS_DRAW_RECORDER_H
#define VX2MODEL_TESTS_DRAW_RECORDER_H

#include <string>
#include <vector>

#include "vx2model/vx2gl.h"

namespace vx2test {

// Puts the recorder in force for its lifetime and empties its log.
class GlRecorder {
public:
  GlRecorder();
  ~GlRecorder();
  GlRecorder(const GlRecorder&) = delete;
  GlRecorder& operator=(const GlRecorder&) = delete;

  const std::vector<std::string>& calls() const;
  void clear();
  // The calls from the n-th (0-based) line starting with `open` to the next
  // line equal to `close`, both excluded; empty when there is no such block.
  std::vector<std::string> block(const std::string& open, int n = 0,
                                 const std::string& close = "glEnd()") const;
  // Lines that start with the prefix.
  std::vector<std::string> starting(const std::string& prefix) const;
  // True when some line is exactly `line`.
  bool has(const std::string& line) const;
  // The right edge of the pane the drawing is told (wide by default); every
  // character of a text is the same width.
  static void pane(double right);
  // A text line's height (0: the drawing is told none).
  static void line(double height);
  static double text_width(const std::string& s);

private:
  const vx2GlCalls* previous;
};

// The vertex line the recorder writes for a point.
std::string vtx(double x, double y, double z);

}  // namespace vx2test

#endif
