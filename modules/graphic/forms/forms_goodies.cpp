// The forms message, question, input and choice boxes and the file
// selector. Each asks the widget layer's dialog answerer first, so that a
// test or a script driver answers it; texts are shown as they stand.
#include <FL/Fl.H>
#include <FL/filename.H>
#include <FL/fl_ask.H>

#include <string>

#include "forms/forms.h"
#include "wincxx/wdialog.h"
#include "wincxx/wdialogboxes.h"

// The toolkit's own forms boxes and file selector.
int fl_show_choice(const char* m1, const char* m2, const char* m3, int n, const char* b1,
                   const char* b2, const char* b3);
char* fl_show_file_selector(const char* message, const char* dir, const char* pat,
                            const char* fname);

namespace {

std::string joined(const char* s1, const char* s2, const char* s3) {
  std::string t;
  for (const char* s : {s1, s2, s3}) {
    if (!s || !*s)
      continue;
    if (!t.empty())
      t += "\n";
    t += s;
  }
  return t;
}

// The last answer of an input box, kept until the next one.
std::string& input_answer() {
  static std::string s;
  return s;
}

std::string& selected_file() {
  static std::string s;
  return s;
}

}  // namespace

int fl_show_question(const char* s) { return wDialogQuestion(s ? s : "", "No", "Yes") == 1; }

const char* fl_show_input(const char* s) { return fl_show_input(s, nullptr); }

const char* fl_show_input(const char* s, const char* def) {
  wDialogRequest r{wDialogRequest::question, "input", "", def ? def : "", nullptr, s ? s : "",
                   {"Cancel", "OK"}};
  wDialogAnswer a = wDialogAsk(r);
  if (a.kind == wDialogAnswer::cancel)
    return nullptr;
  if (a.kind == wDialogAnswer::path) {
    input_answer() = a.text;
    return input_answer().c_str();
  }
  if (a.kind == wDialogAnswer::button)
    return a.text == "OK" ? (input_answer() = r.start).c_str() : nullptr;
  const char* got = fl_input("%s", def ? def : "", s ? s : "");
  if (!got)
    return nullptr;
  input_answer() = got;
  return input_answer().c_str();
}

void fl_show_alert(const char* s1, const char* s2, const char* s3) {
  wDialogMessage(joined(s1, s2, s3));
}

int fl_show_choices(const char* s, int n, const char* b1, const char* b2, const char* b3, int) {
  return lforms_show_choice(nullptr, s, nullptr, n, b1, b2, b3);
}

void lforms_show_message(const char* s1, const char* s2, const char* s3) {
  wDialogMessage(joined(s1, s2, s3));
}

// The buttons are numbered from 1 as the forms boxes number them.
int lforms_show_choice(const char* m1, const char* m2, const char* m3, int n, const char* b1,
                       const char* b2, const char* b3) {
  const char* b[3] = {n > 0 ? b1 : nullptr, n > 1 ? b2 : nullptr, n > 2 ? b3 : nullptr};
  return wDialogQuestion(joined(m1, m2, m3), b[0], b[1], b[2]) + 1;
}

const char* lforms_show_file_selector(const char* message, const char* dir, const char* pattern,
                                      const char* name) {
  std::string start = std::string(dir ? dir : "");
  if (name && *name)
    start += (start.empty() ? "" : "/") + std::string(name);
  wDialogRequest r{wDialogRequest::file_chooser, message ? message : "", pattern ? pattern : "",
                   start, nullptr, "", {}};
  wDialogAnswer a = wDialogAsk(r);
  if (a.kind == wDialogAnswer::cancel)
    return nullptr;
  if (a.kind == wDialogAnswer::path) {
    selected_file() = a.text;
    return selected_file().c_str();
  }
  return fl_show_file_selector(message, dir, pattern, name);
}

int do_matching(char* name, const char* pattern) { return fl_filename_match(name, pattern); }
