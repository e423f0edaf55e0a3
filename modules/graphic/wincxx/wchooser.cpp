// The file and directory choosers: filter text, start path, the answerable
// dialog and the write-back of the chosen path.
#include "wincxx/wchooser.h"
#include "wincxx/wdialog.h"
#include "wincxx/wluaiter.h"

#include <FL/Fl_File_Chooser.H>
#include <unistd.h>

std::string wFileChooserFilter(LuaObj const& names_exts) {
  std::string filter;
  wForEachI(names_exts, [&](LuaObj const& row) {
    std::string name, ext;
    if (!row.has_iter())
      return;
    {
      LuaObj n = row[1];
      if (!LuaObjGet(name, n))
        return;
    }
    {
      LuaObj e = row[2];
      if (!LuaObjGet(ext, e))
        return;
    }
    filter += name + " (*." + ext + ")\t";
  });
  return filter + "All Files (*)";
}

static std::string text_or_empty(LuaObj const& o) {
  std::string s;
  if (!LuaObjGet(s, o))
    s.clear();
  return s;
}

// A path the answerer gives relative is taken from the working directory,
// as the toolkit's chooser hands out absolute paths only.
static std::string absolute(std::string const& p) {
  if (p.empty() || p[0] == '/')
    return p;
  char buf[4096];
  if (!getcwd(buf, sizeof buf))
    return p;
  return std::string(buf) + "/" + p;
}

// Asks the answerer, else runs `dialog`; "" when nothing was chosen.
template <class Dialog>
static std::string choose(wDialogRequest const& r, Dialog dialog) {
  wDialogAnswer a = wDialogAsk(r);
  if (a.kind == wDialogAnswer::path)
    return absolute(a.text);
  if (a.kind != wDialogAnswer::pass)
    return "";
  const char* c = dialog();
  return c ? c : "";
}

std::string wFileChooser(std::string const& title, LuaObj const& names_exts, LuaObj const& fname) {
  ErrorCallStack ecs("wFileChooser(title=%s,names_exts,fname)", title.c_str());
  if (!names_exts.has_iter()) {
    ErrorMsg("wincxx", true, "container %s is not a table required for param 2 (wFileChooser)",
             names_exts.get_key_path_hist().c_str());
    return "";  // the report was ignored: nothing is chosen
  }
  macro_register(LuaObjRef(fname), nullptr);
  wDialogRequest r{wDialogRequest::file_chooser, title, wFileChooserFilter(names_exts),
                   text_or_empty(fname), nullptr, "", {}};
  std::string path = choose(r, [&] {
    return fl_file_chooser(r.title.c_str(), r.filter.c_str(), r.start.c_str(), 0);
  });
  if (!path.empty())
    *LuaObjRef(fname) = Ptr<LuaType>(new LuaString(path));
  return path;
}

std::string wDirChooser(std::string const& title, LuaObj const& dirname) {
  macro_register(LuaObjRef(dirname), nullptr);
  wDialogRequest r{wDialogRequest::dir_chooser, title, "", text_or_empty(dirname), nullptr, "", {}};
  std::string path =
      choose(r, [&] { return fl_dir_chooser(r.title.c_str(), r.start.c_str(), 0); });
  if (!path.empty())
    *LuaObjRef(dirname) = Ptr<LuaType>(new LuaString(path));
  return path;
}
