// The group window: count field, on-demand groups, height from the count.
#include "wincxx/wgroupwindow.h"

#include <cstdio>
#include <cstdlib>

wGroupWindow::wGroupWindow(Factory factory, LuaObjRef const& groups, int width,
                           const char* label, const char* count_label)
    : wWindow(width, 1, label),
      group_factory(factory),
      groupsobj(groups),
      grp_width(width),
      max_ngrp(10),
      ngrp(0),
      keep_array(false),
      sl_ngrp(this, &wGroupWindow::on_ngrp),
      ngrp_input(45, 10, 85, 25, count_label) {
  end();
  int count = 0;
  {
    LuaObj a = *groupsobj;
    if (a.has_iter())
      while (!LuaObj(a, count + 1).is_nil())
        ++count;
  }
  // More elements than groups are allowed: the count field starts at the
  // largest count, and the elements beyond it stay in the array.
  if (count > max_ngrp)
    count = max_ngrp;
  set_count_text(count);
  ngrp_input.type(FL_INT_INPUT);
  ngrp_input.when(FL_WHEN_ENTER_KEY_ALWAYS);
  keep_array = true;
  on_ngrp();
  keep_array = false;
  if (ngrp_input.sigp)
    ngrp_input.sigp->connect(sl_ngrp);
}

void wGroupWindow::set_count_text(int n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", n);
  ngrp_input.on_value(buf);
}

// The array ends after element n; not while the window is being built.
void wGroupWindow::cut_after(int n) {
  if (keep_array)
    return;
  LuaObj a = *groupsobj;
  if (a.has_iter())
    a[n + 1] = Ptr<LuaType>(new LuaNil);
}

void wGroupWindow::on_ngrp() {
  int n = std::atoi(ngrp_input.value());
  if (n < 0 || n > max_ngrp) {
    n = ngrp;
    set_count_text(ngrp);  // runs this handling once more, with a valid count
  }
  cut_after(n);
  for (int i = int(groups.size()); i < n; ++i) {
    LuaObjRef elem;
    {
      LuaObj a = *groupsobj;
      LuaObj e = a[i + 1];
      elem = LuaObjRef(e);
    }
    groups.push_back(group_factory(this, elem, i));
  }
  ngrp = n;
  update_groups();
}

void wGroupWindow::update_groups() {
  ngrp_input.activate();
  for (int i = 0; i < ngrp && i < int(groups.size()); ++i)
    groups[i]->show();
  if (int(groups.size()) > ngrp)
    groups[ngrp]->hide();
  resize(x(), y(), grp_width, 25 * ngrp + 55);
  cut_after(ngrp);
}

void wGroupWindow::set_activeobj(LuaObjRef const& r) {
  ngrp_input.set_activeobj(*r);
  for (wGroupBase* g : groups)
    g->set_activeobj(r);
}
