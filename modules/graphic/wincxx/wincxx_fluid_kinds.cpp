// The node kinds of the design file: which widget each builds, its flags,
// subtype table and text attributes, and the kind table searched by word.
#include "wincxx/wincxx_fluid_internal.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <strings.h>

namespace wfluid {

// Shared body for the textstuff overrides. The kind passes its widget cast to the class that has
// the text setters. Codes 1 to 3 write one attribute, 0 reads all three back into the references,
// and any other code changes nothing but still returns 1.
template <class T>
int Fl_Widget_Type::text_attrs(T* t, int what, int& font, int& size, Fl_Color& color) {
  // The callers pass a dynamic_cast of o, so null means either no widget yet or one of another
  // class. Both are answered like a kind without text, and the references stay as they were.
  if (!t)
    return 0;
  switch (what) {
    case 0:
      font = t->textfont();
      size = t->textsize();
      color = t->textcolor();
      break;
    case 1: t->textfont(font); break;
    case 2: t->textsize(size); break;
    case 3: t->textcolor(color); break;
    case 4: {
      // The cast holds because Fl_Widget_Type::make and Fl_Window_Type::make set prototype to the
      // widget kind that made the node.
      Fl_Widget_Type* p = static_cast<Fl_Widget_Type*>(prototype);
      // Asks the prototype through its own textstuff with code 0, so the lookup goes one step and
      // cannot recurse further. When the prototype has no widget the references keep the caller's
      // values and the result is still 1, so preset them before asking.
      if (p && p->o)
        return p->textstuff(0, font, size, color);
      break;
    }
  }
  return 1;
}

// The toolbox widget of a node, or an internal error when it is missing.
template <class T>
static void save_strings(Fl_Widget* o) {
  // The cast must name the class that widget() really creates, or its replacement after the
  // post-create step. A kind that changes its widget class has to change this argument with it.
  T* w = dynamic_cast<T*>(o);
  wincxx_assert_text(w, "wbuf_save_strings: widget of the kind's class");
  w->wbuf.wb_save_strings();
}

// Declares a kind's identity: type name, prototype factory, toolbox number
// and icon number.
#define WFLUID_KIND(Cls, Name, Wincxx, Pixmap)                    \
  const char* type_name() override { return Name; }               \
  Fl_Widget_Type* _make() override { return new Cls; }            \
  int is_wincxx() const override { return Wincxx; }               \
  int pixmapID() override { return Pixmap; }

// Base of the container kinds. Tabs and scroll areas inherit is_group and add_child from here and
// replace only their identity, widget and string saving.
class Fl_Group_Type : public Fl_Widget_Type {
public:
  WFLUID_KIND(Fl_Group_Type, "Fl_Group", 0, 6)
  Fl_Widget* widget(int x, int y, int w, int h) override {
    Fl_Group* g = new Fl_Group(x, y, w, h);
    // An Fl_Group makes itself the toolkit's current group when constructed, and any widget
    // constructed afterwards would be added to it. Clearing it leaves placement to the node list.
    Fl_Group::current(nullptr);
    return g;
  }
  int is_parent() const override { return 1; }
  // This is what makes wincxx_parent_of stop at the node, so that a widget made while the group is
  // current becomes its child.
  int is_group() const override { return 1; }
  // Children go into the group's widget in file order.
  void add_child(Fl_Type* child, Fl_Type* before) override {
    // Reached from Fl_Type::add, which passes a null `before`, so children are appended. The cast
    // needs o to be a group, so a derived kind must build one in widget().
    insert_child_widget(static_cast<Fl_Group*>(o), child, before);
  }
};

// The inherited add_child also serves here, each page being an ordinary child. The wTabs may stay
// the toolkit's current group after construction; Fl_Widget_Type::make clears that.
class Fl_Tabs_Type : public Fl_Group_Type {
public:
  WFLUID_KIND(Fl_Tabs_Type, "Fl_Tabs", 17, 13)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new wTabs(x, y, w, h); }
  // Tabs keep their own copies too: a tabs node must never stop the program.
  void wbuf_save_strings() override { save_strings<wTabs>(o); }
};

class Fl_Scroll_Type : public Fl_Group_Type {
public:
  WFLUID_KIND(Fl_Scroll_Type, "Fl_Scroll", 18, 19)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new wScroll(x, y, w, h); }
  // Needed because the inherited version, from Fl_Widget_Type, only reports an internal error.
  void wbuf_save_strings() override { save_strings<wScroll>(o); }
};

// The one kind built in two steps. make() returns a node that holds a plain Fl_Button and is not
// linked; once its properties are read, wincxx_post_create picks the final class by the button's
// type, replaces the widget and links the node.
class Fl_Button_Type : public Fl_Widget_Type {
public:
  WFLUID_KIND(Fl_Button_Type, "Fl_Button", 1, 2)
  // Provisional: the post-create step builds the toolbox button.
  Fl_Widget* widget(int x, int y, int w, int h) override { return new Fl_Button(x, y, w, h); }
  // Besides naming the family, this is tested by wincxx_post_create, which ignores a node that is
  // not a button, and by wincxx_copy_properties before it copies down box, shortcut and value.
  int is_button() const override { return 1; }
  // Makes Fl_Widget_Type::make return before add(), so the node has no parent and no place in the
  // list until wincxx_post_create has run.
  bool post_create() const override { return true; }
  const Fl_Menu_Item* subtypes() override { return buttontype_menu; }
  // Valid only after wincxx_post_create: the provisional Fl_Button is no wButton and has no wbuf,
  // so the cast would give null.
  void wbuf_save_strings() override { save_strings<wButton>(o); }
};

// Keeps the button flags and subtype names of its base but is built in one step.
class Fl_Check_Button_Type : public Fl_Button_Type {
public:
  WFLUID_KIND(Fl_Check_Button_Type, "Fl_Check_Button", 2, 3)
  Fl_Widget* widget(int x, int y, int w, int h) override {
    return new wButtonCheck(x, y, w, h, nullptr);
  }
  // widget() already creates the final toolbox class, so make() can link the node at once and
  // wincxx_post_create leaves it alone.
  bool post_create() const override { return false; }
  void wbuf_save_strings() override { save_strings<wButtonCheck>(o); }
};

class Fl_Round_Button_Type : public Fl_Button_Type {
public:
  WFLUID_KIND(Fl_Round_Button_Type, "Fl_Round_Button", 3, 4)
  Fl_Widget* widget(int x, int y, int w, int h) override {
    return new wRadioRound(x, y, w, h, nullptr);
  }
  // As for the check button, no replacement follows. Returning true here would have
  // wincxx_post_create swap the round button for a push button.
  bool post_create() const override { return false; }
  void wbuf_save_strings() override { save_strings<wRadioRound>(o); }
};

class Fl_Input_Type : public Fl_Widget_Type {
public:
  WFLUID_KIND(Fl_Input_Type, "Fl_Input", 4, 14)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new wEditText(x, y, w, h); }
  const Fl_Menu_Item* subtypes() override { return input_type_menu; }
  int textstuff(int what, int& f, int& s, Fl_Color& c) override {
    // Fl_Input_ is the toolkit's base of its text fields and holds the text setters, so the output
    // kind can use this override unchanged.
    return text_attrs(dynamic_cast<Fl_Input_*>(o), what, f, s, c);
  }
  void wbuf_save_strings() override { save_strings<wEditText>(o); }
};

// An output is the same wEditText with another type, which is why text attributes and string
// saving are inherited and only the subtype names differ.
class Fl_Output_Type : public Fl_Input_Type {
public:
  WFLUID_KIND(Fl_Output_Type, "Fl_Output", 44, 27)
  Fl_Widget* widget(int x, int y, int w, int h) override {
    wEditText* e = new wEditText(x, y, w, h);
    // In FLTK the read-only state is part of an input's type value, so this setting alone turns
    // the edit field into an output.
    e->type(FL_NORMAL_OUTPUT);
    return e;
  }
  const Fl_Menu_Item* subtypes() override { return output_type_menu; }
};

class Fl_Text_Display_Type : public Fl_Widget_Type {
public:
  WFLUID_KIND(Fl_Text_Display_Type, "Fl_Text_Display", 5, 28)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new wTextDisplay(x, y, w, h); }
  int textstuff(int what, int& f, int& s, Fl_Color& c) override {
    return text_attrs(dynamic_cast<Fl_Text_Display*>(o), what, f, s, c);
  }
  void wbuf_save_strings() override { save_strings<wTextDisplay>(o); }
};

// Inherits textstuff, since FLTK's text editor is itself an Fl_Text_Display, but needs its own
// string saving for its own toolbox class.
class Fl_Text_Editor_Type : public Fl_Text_Display_Type {
public:
  WFLUID_KIND(Fl_Text_Editor_Type, "Fl_Text_Editor", 14, 29)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new wTextEditor(x, y, w, h); }
  void wbuf_save_strings() override { save_strings<wTextEditor>(o); }
};

class Fl_Slider_Type : public Fl_Widget_Type {
public:
  WFLUID_KIND(Fl_Slider_Type, "Fl_Slider", 6, 37)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new wSlider(x, y, w, h); }
  // A value above 1 marks a slider: wincxx_copy_properties then copies slider_size as well as
  // range, step and value.
  int is_valuator() const override { return 2; }
  const Fl_Menu_Item* subtypes() override { return slider_type_menu; }
  void wbuf_save_strings() override { save_strings<wSlider>(o); }
};

class Fl_Dial_Type : public Fl_Widget_Type {
public:
  WFLUID_KIND(Fl_Dial_Type, "Fl_Dial", 7, 42)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new wDial(x, y, w, h); }
  // The value 1 means range, step and value only. A dial has no text attributes here, so textstuff
  // stays the base version that returns 0.
  int is_valuator() const override { return 1; }
  const Fl_Menu_Item* subtypes() override { return dial_type_menu; }
  void wbuf_save_strings() override { save_strings<wDial>(o); }
};

class Fl_Counter_Type : public Fl_Widget_Type {
public:
  WFLUID_KIND(Fl_Counter_Type, "Fl_Counter", 12, 41)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new wCounter(x, y, w, h); }
  int is_valuator() const override { return 1; }
  const Fl_Menu_Item* subtypes() override { return counter_type_menu; }
  int textstuff(int what, int& f, int& s, Fl_Color& c) override {
    // Fl_Counter draws its number itself and carries its own text setters, hence the cast to that
    // class and not to a common valuator base.
    return text_attrs(dynamic_cast<Fl_Counter*>(o), what, f, s, c);
  }
  void wbuf_save_strings() override { save_strings<wCounter>(o); }
};

// Has no subtype table, so subtypes() stays null and callers must allow for that.
class Fl_Value_Input_Type : public Fl_Widget_Type {
public:
  WFLUID_KIND(Fl_Value_Input_Type, "Fl_Value_Input", 13, 44)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new wValueInput(x, y, w, h); }
  int is_valuator() const override { return 1; }
  int textstuff(int what, int& f, int& s, Fl_Color& c) override {
    return text_attrs(dynamic_cast<Fl_Value_Input*>(o), what, f, s, c);
  }
  void wbuf_save_strings() override { save_strings<wValueInput>(o); }
};

class Fl_Browser_Type : public Fl_Widget_Type {
public:
  WFLUID_KIND(Fl_Browser_Type, "Fl_Browser", 9, 31)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new wBrowser(x, y, w, h); }
  // Without the names a "type Hold" would read as 0, a list no click selects in.
  const Fl_Menu_Item* subtypes() override { return browser_type_menu; }
  int textstuff(int what, int& f, int& s, Fl_Color& c) override {
    return text_attrs(dynamic_cast<Fl_Browser_*>(o), what, f, s, c);
  }
  void wbuf_save_strings() override { save_strings<wBrowser>(o); }
};

// Shares the subtype names of the browser. The text cast goes to Fl_Browser_ because FLTK's check
// browser descends from that class and not from Fl_Browser.
class Fl_Check_Browser_Type : public Fl_Widget_Type {
public:
  WFLUID_KIND(Fl_Check_Browser_Type, "Fl_Check_Browser", 8, 32)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new wCheckBrowser(x, y, w, h); }
  const Fl_Menu_Item* subtypes() override { return browser_type_menu; }
  int textstuff(int what, int& f, int& s, Fl_Color& c) override {
    return text_attrs(dynamic_cast<Fl_Browser_*>(o), what, f, s, c);
  }
  void wbuf_save_strings() override { save_strings<wCheckBrowser>(o); }
};

// The menu kinds: parents whose child list holds no kind of the table.
class Fl_Menu_Type : public Fl_Widget_Type {
public:
  // A parent but not a group: wincxx_parent_of does not return a menu that sits in a group, so a
  // widget made while a choice is current becomes its sibling.
  int is_parent() const override { return 1; }
  int is_menu_button() const override { return 1; }
  int textstuff(int what, int& f, int& s, Fl_Color& c) override {
    return text_attrs(dynamic_cast<Fl_Menu_*>(o), what, f, s, c);
  }
};

class Fl_Choice_Type : public Fl_Menu_Type {
public:
  WFLUID_KIND(Fl_Choice_Type, "Fl_Choice", 10, 15)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new wChoice(x, y, w, h); }
  void wbuf_save_strings() override { save_strings<wChoice>(o); }
};

class Fl_Box_Type : public Fl_Widget_Type {
public:
  // Builds a plain Fl_Box without a wbuf. As with Fl_Group, string saving must not be asked of it,
  // because the inherited version reports an internal error.
  WFLUID_KIND(Fl_Box_Type, "Fl_Box", 0, 5)
  Fl_Widget* widget(int x, int y, int w, int h) override { return new Fl_Box(x, y, w, h); }
};

#undef WFLUID_KIND

const Fl_Menu_Item* Fl_Window_Type::subtypes() {
  return window_type_menu;
}

// The kind table is only searched, never shown: picking a row is an error.
static void cb(Fl_Widget*, void*) {
  wincxx_assert_text(false, "design-file kind table used as a menu");
}

// Builds the prototypes and the table on the first call and returns the same table afterwards. The
// prototypes are static because every node made from one keeps a pointer to it. They serve as
// factories and are not linked into the node list themselves.
const Fl_Menu_Item* New_Menu() {
  static Fl_Function_Type function;
  static Fl_Window_Type window;
  static Fl_Group_Type group;
  static Fl_Tabs_Type tabs;
  static Fl_Scroll_Type scroll;
  static Fl_Button_Type button;
  static Fl_Check_Button_Type check_button;
  static Fl_Round_Button_Type round_button;
  static Fl_Slider_Type slider;
  static Fl_Counter_Type counter;
  static Fl_Dial_Type dial;
  static Fl_Value_Input_Type value_input;
  static Fl_Input_Type input;
  static Fl_Output_Type output;
  static Fl_Text_Display_Type text_display;
  static Fl_Text_Editor_Type text_editor;
  static Fl_Choice_Type choice;
  static Fl_Browser_Type browser;
  static Fl_Check_Browser_Type check_browser;
  static Fl_Box_Type box;
  // The parameter type matters: the pointer becomes an Fl_Type* before it is stored as void*, and
  // Fl_Type_make casts it back to exactly that type.
  auto row = [](const char* text, Fl_Type* proto) {
    return Fl_Menu_Item{text, 0, cb, proto, 0, 0, 0, 0, 0};
  };
  // Opens a submenu that the next `end` row closes. Its null user data keeps the search from
  // taking it for a kind.
  auto heading = [](const char* text) {
    return Fl_Menu_Item{text, 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0};
  };
  const Fl_Menu_Item end{nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0};
  static const Fl_Menu_Item table[] = {
      heading("Code"), row("Function/Method", &function), end,
      heading("Group"), row("Window", &window), row("Group", &group), row("Tabs", &tabs),
      row("Scroll", &scroll), end,
      heading("Buttons"), row("Button", &button), row("Check Button", &check_button),
      row("Round Button", &round_button), end,
      heading("Valuators"), row("Slider", &slider), row("Counter", &counter), row("Dial", &dial),
      row("Value Input", &value_input), end,
      heading("Text"), row("Input", &input), row("Output", &output),
      row("Text Display", &text_display), row("Text Editor", &text_editor), end,
      heading("Menus"), row("Choice", &choice), end,
      heading("Browsers"), row("Browser", &browser), row("Check Browser", &check_browser), end,
      heading("Other"), row("Box", &box), end, end};
  // 20 kinds, 8 headings and 9 end rows make 37. Fl_Type_make loops to the same number, so a new
  // row must change both; otherwise its last rows would go unsearched.
  static_assert(sizeof table / sizeof table[0] == 37, "kind table rows");
  return table;
}

Fl_Type* Fl_Type_make(const char* word) {
  const Fl_Menu_Item* table = New_Menu();
  // Counts rows rather than stopping at a null text, since such rows also close each submenu: the
  // first is at index 2, right after "Function/Method".
  for (int i = 0; i < 37; ++i) {
    Fl_Type* proto = static_cast<Fl_Type*>(table[i].user_data_);
    // Compares the type name and not the row's text: "fl_box" finds the box kind, "Box" finds
    // nothing. `word` must not be null.
    if (proto && !strcasecmp(word, proto->type_name()))
      return proto->make();
  }
  return nullptr;
}

}  // namespace wfluid
