// The viewer's state text: mouse-control states and checked menu entries
// written as lines, read back by label, and the built-in default text.
#include <FL/Fl_Menu_Item.H>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <ostream>
#include <sstream>
#include <vector>

#include "skorvat/GLViewer.h"
#include "skorvat/glvdialog.h"
#include "stdsys/textline.h"
#include "stdsys/filehold.h"

namespace {

const char* const header = "#\n# skorvat/glviewer state file 0.44\n#\n";

}  // namespace

const std::string& GLViewer::default_state() {
  static const std::string text = std::string(header) +
      "[MOUSE]\nrot 0 0\ntran 0.0 0\nzoom 1 1\nlight 0.5 12\nlevel 0 0.5\nplane 0 -0.5\n"
      "vscale 0 0.5\naspect 1 1\n\n[File]\n\n[View]\nx_section 0\ny_section 0\nz_section 1\n"
      "Hide_plane 0\nHide_legend 0\nHide_on_move 0\nHide_box 0\nHide_tics 1\nOutline 0\n"
      "Orthogonal 0\nPerspective 1\nAntialias_lines 1\nSpecular_light 0\nDiffusive_light 1\n"
      "\n[Function]\nPlane_section 1\nIsolines 0\nLevel_surface 0";
  return text;
}

std::ostream* GLViewer::state_dump(std::ostream* out) {
  *out << header << "[MOUSE]\n";
  for (glvMouseControl* c : mouse_controls)
    *out << glvKey(c->label()) << " " << c->x << " " << c->y << "\n";
  for (Fl_Menu_Item* m = menu; m && m->label(); ++m) {
    *out << "\n[" << glvKey(m->label()) << "]\n";
    for (Fl_Menu_Item* e = static_cast<Fl_Menu_Item*>(m->user_data()); e && e->label(); ++e)
      if (e->flags)
        *out << glvKey(e->label()) << ((e->flags & FL_MENU_VALUE) ? " 1" : " 0") << "\n";
  }
  *out << '\0';
  return out;
}

std::string GLViewer::_state_dump() {
  std::ostringstream s;
  state_dump(&s);
  return s.str();
}

namespace {

// The lines of a state text, without their line ends, as the one line
// reader takes them (LF, CRLF and a lone CR, the ends of the three kinds of
// systems a state file is edited on; a byte-order mark before the first
// line is none of it). Stops at the first line `keep` refuses; that line's
// number and reader's status are returned through `lineno` and the result.
template <class Keep>
TextLine state_lines(FILE* f, std::vector<std::string>& lines, int& lineno, Keep keep) {
  std::string line;
  TextLine got;
  while ((got = textline_read(f, line, lineno == 0)) != TextLine::end) {
    ++lineno;
    if (!keep(got, line))
      return got;
    line.resize(textline_content(line));
    lines.push_back(line);
  }
  return got;
}

// The lines of a text held in memory, through the same reader; a zero byte
// in it is no reason to stop (the text was not read from a file).
std::vector<std::string> text_lines(std::string& text) {
  std::vector<std::string> lines;
  if (text.empty())
    return lines;
  FILE* f = fmemopen(&text[0], text.size(), "r");
  if (!f)
    return lines;
  int lineno = 0;
  state_lines(f, lines, lineno, [](TextLine got, std::string const&) {
    return got == TextLine::line || got == TextLine::zero_byte;
  });
  std::fclose(f);
  return lines;
}

}  // namespace

void GLViewer::state_load(std::istream* in) {
  std::string text(std::istreambuf_iterator<char>(*in), {});
  state_apply(text_lines(text));
}

void GLViewer::state_apply(std::vector<std::string> const& lines) {
  enum { none, mouse, section } mode = none;
  Fl_Menu_Item* current = nullptr;
  // Lines are taken whole, whatever their length.
  int number = 0;
  for (std::string const& line : lines) {
    ++number;
    if (line.empty() || line[0] == '#')
      continue;
    if (line[0] == '[') {
      if (line == "[MOUSE]") {
        mode = mouse;
        continue;
      }
      mode = section;
      std::string name = line.substr(1, line.find(']') == std::string::npos ? std::string::npos
                                                                           : line.find(']') - 1);
      current = find_menu(name.c_str());
      continue;
    }
    std::vector<char> key(line.size() + 1);
    if (mode == mouse) {
      double x, y;
      if (std::sscanf(line.c_str(), "%s %le %le", key.data(), &x, &y) != 3)
        continue;
      // A state from a file is kept only within what the control allows:
      // non-finite numbers are skipped, others brought inside its bounds.
      if (!std::isfinite(x) || !std::isfinite(y)) {
        std::fprintf(stderr, "state file: line %d: %s %g %g is not a number pair: skipped\n",
                     number, key.data(), x, y);
        continue;
      }
      if (glvMouseControl* c = mouse_control(key.data())) {
        c->x = x;
        c->y = y;
        c->clamp();
        glredraw();
      }
    } else if (mode == section && current) {
      int on;
      if (std::sscanf(line.c_str(), "%s %d", key.data(), &on) != 2)
        continue;
      for (Fl_Menu_Item* e = static_cast<Fl_Menu_Item*>(current->user_data()); e && e->label(); ++e)
        if (glvLabelMatch(e->label(), key.data())) {
          if (on)
            e->flags |= FL_MENU_VALUE;
          else
            e->flags &= ~FL_MENU_VALUE;
          break;
        }
    }
  }
}

void GLViewer::_state_load(std::string const& text) {
  std::string copy = text;
  state_apply(text_lines(copy));
}

void GLViewer::_state_reset() { _state_load(default_state()); }

bool GLViewer::state_save(const char* path) {
  std::ostringstream dumped;
  state_dump(&dumped);
  std::string const text = dumped.str();
  return write_whole(path, [&](FILE* f) {
    std::fwrite(text.data(), 1, text.size(), f);
    return true;
  });
}

bool GLViewer::state_restore(const char* path) {
  struct stat st;
  // A folder opens as a stream on this system, but holds no state.
  if (!path || stat(path, &st) != 0 || !S_ISREG(st.st_mode))
    return false;
  FILE* f = filehold_open_read(path, 60000);
  if (!f)
    return false;
  // The file is read whole before any of it is applied: a file that cannot
  // be read to its end, that is no UTF-8 text, or that holds a zero byte
  // anywhere but at its end (where the dump puts one), changes nothing.
  std::vector<std::string> lines;
  int lineno = 0;
  TextLine const got = state_lines(f, lines, lineno, [f](TextLine got, std::string& line) {
    if (got == TextLine::line)
      return true;
    if (got != TextLine::zero_byte || line.find('\0') + 1 != line.size() || std::fgetc(f) != EOF)
      return false;
    line.pop_back();  // the dump's end marker
    return true;
  });
  int err = std::ferror(f) ? errno : 0;
  std::fclose(f);
  if (err)
    std::fprintf(stderr, "state file %s: line %d cannot be read (%s): nothing is restored\n", path,
                 lineno + 1, std::strerror(err));
  else if (got != TextLine::end)
    std::fprintf(stderr, "state file %s: line %d %s: nothing is restored\n", path, lineno,
                 got == TextLine::zero_byte ? "holds a zero byte" : textline_refusal(got));
  if (err || got != TextLine::end)
    return false;
  state_apply(lines);
  return true;
}

void GLViewer::_state_save_restore(int save) {
  std::string name = glvKey(label_text) + ".glv";
  std::string chosen;
  if (!glvChooseFile("Select state file.", "*.glv", name, chosen))
    return;
  if (save) {
    if (!state_save(chosen.c_str()))
      glvMessage("Cannot write the state file " + chosen + write_failure());
  } else if (!state_restore(chosen.c_str())) {
    // A file chosen at the desk that restores nothing says so there too.
    glvMessage("Cannot read the state file " + chosen);
  }
}

void GLViewer::_cb_file_save_restore_state(Fl_Widget* menu, void* data) {
  if (GLViewer* v = menu ? static_cast<GLViewer*>(menu->user_data()) : nullptr)
    v->_state_save_restore(data != nullptr);
}

void GLViewer::_cb_file_reset_state(Fl_Widget* menu, void*) {
  if (GLViewer* v = menu ? static_cast<GLViewer*>(menu->user_data()) : nullptr)
    v->_state_reset();
}
