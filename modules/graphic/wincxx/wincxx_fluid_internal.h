// Inside the design-file reader: the node classes, the kind and box tables,
// and the reader's lexer state. One reading at a time; GUI thread only.
#pragma once

#include "wincxx/wincxx_fluid.h"

#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Widget.H>
#include <cstdio>
#include <string>

namespace wfluid {

// A node text: null until something non-empty is stored.
class NodeText {
public:
  const char* c_str() const { return set_ ? text_.c_str() : nullptr; }
  // Stores `text` (cut at both ends unless `notrim`); an empty result
  // stores null. False when the slot already held the same text.
  bool store(const char* text, bool notrim);

private:
  std::string text_;
  bool set_ = false;
};

// One item of the design file. Nodes form one list in file order, each
// followed by its descendants. A node never deletes its widget.
class Fl_Type {
public:
  Fl_Type() = default;
  Fl_Type(Fl_Type const&) = delete;
  Fl_Type& operator=(Fl_Type const&) = delete;

  virtual void setlabel(const char*) {}
  virtual ~Fl_Type() {}
  virtual Fl_Type* make() = 0;
  virtual const char* title();
  virtual const char* type_name() = 0;
  virtual void add_child(Fl_Type*, Fl_Type*) {}
  virtual void move_child(Fl_Type*, Fl_Type*) {}
  virtual void remove_child(Fl_Type*) {}
  virtual void open();
  virtual void read_property(const char* name);
  virtual bool post_create() const { return false; }
  virtual int is_parent() const { return 0; }
  virtual int is_widget() const { return 0; }
  virtual int is_button() const { return 0; }
  virtual int is_valuator() const { return 0; }
  virtual int is_spinner() const { return 0; }
  virtual int is_menu_item() const { return 0; }
  virtual int is_menu_button() const { return 0; }
  virtual int is_group() const { return 0; }
  virtual int is_window() const { return 0; }
  virtual int is_code_block() const { return 0; }
  virtual int is_decl_block() const { return 0; }
  virtual int is_comment() const { return 0; }
  virtual int is_class() const { return 0; }
  virtual int is_public() const { return 1; }
  virtual int is_wincxx() const { return 0; }
  virtual int pixmapID() { return 0; }

  const char* name() const { return name_.c_str(); }
  void name(const char* n) { name_.store(n, false); }
  const char* label() const { return label_.c_str(); }
  void label(const char* l);
  void callback(const char* c) { callback_.store(c, false); }
  void user_data(const char* d) { user_data_.store(d, false); }
  void user_data_type(const char* t) { user_data_type_.store(t, false); }

  // Links the node under `p` (null: top level) after p's last descendant.
  void add(Fl_Type* p);
  bool linked() const { return prev || next || first == this; }

  NodeText name_, label_, callback_, user_data_, user_data_type_;
  Fl_Type* parent = nullptr;
  char open_ = 0;
  char visible = 0;
  int level = 0;
  Fl_Type* next = nullptr;
  Fl_Type* prev = nullptr;
  Fl_Type* prototype = nullptr;

  static Fl_Type* first;
  static Fl_Type* last;
  static Fl_Type* current;
};

class Fl_Function_Type : public Fl_Type {
public:
  Fl_Type* make() override;
  const char* type_name() override { return "Function"; }
  void read_property(const char* name) override;
  int is_parent() const override { return 1; }
  int is_code_block() const override { return 1; }
  int is_public() const override { return public_; }
  int pixmapID() override { return 7; }

  NodeText return_type;
  char public_ = 1;
  char cdecl_ = 0;
};

class Fl_Widget_Type : public Fl_Type {
public:
  void setlabel(const char* l) override;
  Fl_Type* make() override;
  void open() override {}
  void read_property(const char* name) override;
  int is_widget() const override { return 1; }
  int is_public() const override { return public_; }

  virtual Fl_Widget* widget(int x, int y, int w, int h) = 0;
  virtual Fl_Widget_Type* _make() = 0;
  // what: 1 font, 2 size, 3 colour := the argument; 0 reads all three;
  // 4 reads them from the prototype's widget. 0 for kinds without text.
  virtual int textstuff(int what, int& font, int& size, Fl_Color& color);
  virtual const Fl_Menu_Item* subtypes() { return nullptr; }
  // Makes the toolbox widget keep its own label and tooltip.
  virtual void wbuf_save_strings();

  void tooltip(const char* t);
  const char* tooltip() const { return tooltip_.c_str(); }
  // resizable(1) makes the widget its group's (a window its own) resizable.
  void resizable(int on);
  bool is_resizable() const;

  NodeText extra_code_[4], subclass_, tooltip_, inactive_name_, xclass_;
  char hotspot_ = 0;
  Fl_Widget* live_widget = nullptr;
  Fl_Widget* o = nullptr;
  int public_ = 1;

  static int default_size;

protected:
  // The text attributes of widgets that have them, through their setters.
  template <class T>
  int text_attrs(T* t, int what, int& font, int& size, Fl_Color& color);
};

class Fl_Window_Type : public Fl_Widget_Type {
public:
  Fl_Type* make() override;
  const char* type_name() override { return "Fl_Window"; }
  Fl_Widget* widget(int, int, int, int) override { return nullptr; }
  Fl_Widget_Type* _make() override { return new Fl_Window_Type; }
  void read_property(const char* name) override;
  void add_child(Fl_Type* child, Fl_Type* before) override;
  void move_child(Fl_Type* child, Fl_Type* before) override;
  void remove_child(Fl_Type* child) override;
  const Fl_Menu_Item* subtypes() override;
  void wbuf_save_strings() override;
  int is_parent() const override { return 1; }
  int is_group() const override { return 1; }
  int is_window() const override { return 1; }
  int is_wincxx() const override { return 1111; }
  int pixmapID() override { return 1; }

  char modal = 0, non_modal = 0;
  int sr_min_w = 0, sr_min_h = 0, sr_max_w = 0, sr_max_h = 0;
};

// ---- tables ----
// The kind whose type name matches `word` (any case) makes a node; null
// when no kind matches or the kind has no place for a node here.
Fl_Type* Fl_Type_make(const char* word);
const Fl_Menu_Item* New_Menu();
const Fl_Menu_Item* boxmenu();
// The row value for a box name (a leading "FL_" skipped); 1000 is box type
// 0; 0 when no row matches.
int boxnumber(const char* name);
// Like boxnumber, but tells a missing row (false) from a heading (true, 0).
bool box_row(const char* name, int& value);
int item_number(const Fl_Menu_Item* table, const char* word);
// Reads up to `n` integers from the start of `v` into `out`, stopping at
// one an int does not hold; the count read.
int scan_ints(const char* v, int* out, int n);

// Numbers the toolkit has in its own tables (wtoolkittables.h): a design
// file's number outside them is taken as an unknown name is (the widget
// keeps what it has), since the toolkit indexes its tables unchecked.

extern const Fl_Menu_Item window_type_menu[];
extern const Fl_Menu_Item buttontype_menu[];
extern const Fl_Menu_Item input_type_menu[];
extern const Fl_Menu_Item output_type_menu[];
extern const Fl_Menu_Item slider_type_menu[];
extern const Fl_Menu_Item dial_type_menu[];
extern const Fl_Menu_Item counter_type_menu[];
extern const Fl_Menu_Item browser_type_menu[];

// ---- tree building ----
// Puts a widget child's widget into `g`, in front of `before`'s widget or
// at the end (taking it out of any other group first).
void insert_child_widget(Fl_Group* g, Fl_Type* child, Fl_Type* before);
Fl_Type* wincxx_parent_of(Fl_Type* n);
void wincxx_post_create(Fl_Type* n);
void wincxx_copy_properties(Fl_Widget* to, Fl_Widget_Type* node);

// ---- reader ----
// The longest word (a label, a tooltip, any text) the reader takes; the
// display server refuses to draw texts not much longer.
enum { max_word_length = 65536 };
// A longer word is reported and read as the empty word, its whole text
// consumed, so that reading goes on after it.
const char* read_word(int wantbrace = 0);
int read_quoted();
// Consumes the rest of the open brace block, up to its matching "}",
// keeping none of it (however long).
void skip_block();
void read_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
int open_read(const char* path);
int close_read();
// Groups nest at most this deep; a deeper child list is reported and
// skipped, so that no design file can exhaust the stack.
enum { max_nesting = 1000 };
void read_children(Fl_Type* parent, int paste, int depth = 0);

extern double read_version;
extern int lineno;
extern std::string static_current_file_fl;
extern Ptr<wFluidRead> current_fluidread;

}  // namespace wfluid
