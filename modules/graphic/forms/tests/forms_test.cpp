// The forms-style functions on real widgets: geometry rules, numbering of
// items, label styles, the text object's alignment and the message boxes
// answered through the widget layer's answerer.
#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forms/forms.h"
#include "wincxx/wdialog.h"

namespace {

// A form that is closed again and deleted with its widgets.
struct Form {
  // The odd width matters to the scale test: 201 * 1.5 is 301.5, which tells truncating from
  // rounding.
  Fl_Window* f = fl_bgn_form(FL_FLAT_BOX, 201, 100);
  // Runs even when an expectation has failed; the widgets go with the form, so the tests delete
  // none of them.
  ~Form() { fl_free_form(f); }
  void end() { fl_end_form(); }
};

TEST(Forms, FrameIsThreePixelsOutside) {
  Form form;
  // Both kinds take the inner box and grow it by 3 on each side: x is 10 - 3 = 7, the width 100 +
  // 2 * 3 = 106.
  Fl_Widget* a = fl_add_frame(FL_DOWN_FRAME, 10, 20, 100, 50, "a");
  Fl_Widget* b = fl_add_labelframe(FL_DOWN_FRAME, 10, 20, 100, 50, "b");
  // Measured before the form is closed: closing it turns the forms'
  // bottom-up coordinates into the toolkit's.
  for (Fl_Widget* o : {a, b}) {
    EXPECT_EQ(o->x(), 7);
    EXPECT_EQ(o->y(), 17);
    EXPECT_EQ(o->w(), 106);
    EXPECT_EQ(o->h(), 56);
  }
  EXPECT_EQ(int(b->align()), FL_ALIGN_TOP_LEFT);
  EXPECT_EQ(a->parent(), form.f);
  form.end();
  // The height is taken off too, because the toolkit's y names the top edge: 100 - 17 - 56 = 27.
  EXPECT_EQ(a->y(), 100 - 17 - 56);
}

TEST(Forms, ScaleKeepsThePositionAndTruncates) {
  Form form;
  form.end();
  fl_set_form_position(form.f, 30, 40);
  fl_scale_form(form.f, 1.5, 0.5);
  EXPECT_EQ(form.f->x(), 30);
  EXPECT_EQ(form.f->y(), 40);
  EXPECT_EQ(form.f->w(), 301);
  EXPECT_EQ(form.f->h(), 50);
  EXPECT_EQ(form.f->resizable(), form.f);
}

TEST(Forms, LabelStyleSplitsFontAndType) {
  Form form;
  Fl_Widget* o = fl_add_box(FL_UP_BOX, 0, 0, 10, 10, "x");
  form.end();
  // 0x203 is 2 * 256 + 3: the low byte gives font 3, the part above it label type 2.
  fl_set_object_lstyle(o, 0x203);
  EXPECT_EQ(o->labelfont(), 3);
  EXPECT_EQ(int(o->labeltype()), 2);
}

TEST(Forms, ChoiceAndMenuItemsCountFromOne) {
  Form form;
  Fl_Widget* c = fl_add_choice(0, 0, 0, 50, 20, "");
  Fl_Widget* m = fl_add_menu(0, 0, 30, 50, 20, "");
  form.end();
  fl_addto_choice(c, "a|b|c");
  // Nothing is chosen yet: 0 stands for no item, so the items start at one, and the text is null
  // rather than empty.
  EXPECT_EQ(fl_get_choice(c), 0);
  EXPECT_EQ(fl_get_choice_text(c), nullptr);
  fl_set_choice(c, 1);
  EXPECT_EQ(fl_get_choice(c), 1);
  EXPECT_STREQ(fl_get_choice_text(c), "a");
  fl_replace_choice(c, 2, "B");
  fl_set_choice(c, 2);
  EXPECT_STREQ(fl_get_choice_text(c), "B");
  fl_set_menu(m, "x|y");
  EXPECT_EQ(fl_get_menu(m), 0);
  // Reading an item's text or mode takes an index from zero, while replacing, setting the mode and
  // deleting take a number from one: item 1 below is index 0 here.
  EXPECT_STREQ(fl_get_menu_item_text(m, 0), "x");
  fl_replace_menu_item(m, 1, "X");
  EXPECT_STREQ(fl_get_menu_item_text(m, 0), "X");
  fl_set_menu_item_mode(m, 1, FL_MENU_INACTIVE);
  EXPECT_EQ(fl_get_menu_item_mode(m, 0), FL_MENU_INACTIVE);
  fl_delete_menu_item(m, 1);
  EXPECT_STREQ(fl_get_menu_item_text(m, 0), "y");
}

TEST(Forms, InputCursorAndTimerAndBrowser) {
  Form form;
  Fl_Widget* in = fl_add_input(0, 0, 0, 80, 20, "");
  Fl_Widget* t = fl_add_timer(0, 0, 30, 80, 20, "");
  Fl_Widget* b = fl_add_browser(0, 0, 60, 80, 30, "");
  form.end();
  fl_set_input(in, "hello");
  // Column 3 of row 9 is asked of a one-line input: the row is dropped, so the position reads back
  // as 3 with row 0.
  fl_set_input_cursorpos(in, 3, 9);
  int x = -1, y = -1;
  EXPECT_EQ(fl_get_input_cursorpos(in, &x, &y), 3);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 0);
  EXPECT_STREQ(fl_get_input(in), "hello");
  fl_set_timer(t, -1);
  EXPECT_EQ(fl_get_timer(t), 0);
  fl_add_browser_line(b, "one");
  fl_add_browser_line(b, "two");
  EXPECT_STREQ(fl_get_browser_line(b, 2), "two");
  EXPECT_EQ(fl_get_browser_maxline(b), 2);
}

TEST(Forms, TextObjectDrawsItsLabelInside) {
  Form form;
  Fl_Widget* o = fl_add_text(FL_FLAT_BOX, 10, 10, 100, 20, "text");
  form.end();
  EXPECT_EQ(int(o->align()), FL_ALIGN_LEFT);
  fl_set_object_label(o, "drawn");
  // The inside flag is not set until the text is drawn, so the window is shown and events run
  // until no damage is left. The alignment then goes from left (4) to left plus inside (16), which
  // is 20.
  form.f->show();
  while (!form.f->visible() || form.f->damage()) Fl::wait(0.05);
  EXPECT_EQ(int(o->align()), 20);
  form.f->hide();
}

TEST(Forms, FreeingNothingDoesNothing) {
  fl_free_object(nullptr);
  fl_free_form(nullptr);
  EXPECT_EQ(fl_get_border_width(), 3);
}

struct Answered {
  const char* name;
  wDialogAnswer answer;
  std::string asked;      // the text the answerer saw
  std::string result;     // of the box, "<nil>" for none
  // A plain function pointer, so the lambdas in the table can capture nothing and hand their
  // result back through out; the test ignores the returned int.
  int (*box)(std::string& out);
};

void PrintTo(Answered const& c, std::ostream* os) { *os << c.name; }

class FormsBoxes : public testing::TestWithParam<Answered> {};

TEST_P(FormsBoxes, AnsweredThroughTheAnswerer) {
  Answered const& c = GetParam();
  std::string seen;
  // The answerer holds references to locals of this test, so the old one has to be put back before
  // they go out of scope.
  wDialogAnswerer old = wDialogSetAnswerer([&](wDialogRequest const& r) {
    seen = r.text;
    return c.answer;
  });
  std::string out;
  c.box(out);
  wDialogSetAnswerer(old);
  EXPECT_EQ(seen, c.asked);
  EXPECT_EQ(out, c.result);
}

wDialogAnswer answer(wDialogAnswer::Kind k, const char* text) {
  wDialogAnswer a;
  a.kind = k;
  a.text = text;
  return a;
}

// Percent signs must reach the answerer unformatted, as "Go 100%?" and "name %s" show. A closed
// question gives 0, and a cancelled input gives null, which "<nil>" keeps apart from an empty
// text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormsBoxes,
    testing::Values(
        Answered{"question_yes", answer(wDialogAnswer::button, "Yes"), "Go 100%?", "1",
                 [](std::string& o) { return int((o = std::to_string(fl_show_question("Go 100%?"))).size()); }},
        Answered{"question_closed", answer(wDialogAnswer::cancel, ""), "q", "0",
                 [](std::string& o) { return int((o = std::to_string(fl_show_question("q"))).size()); }},
        Answered{"input_typed", answer(wDialogAnswer::path, "abc"), "name %s", "abc",
                 [](std::string& o) {
                   const char* s = fl_show_input("name %s", "x");
                   o = s ? s : "<nil>";
                   return 0;
                 }},
        Answered{"input_cancelled", answer(wDialogAnswer::cancel, ""), "name", "<nil>",
                 [](std::string& o) {
                   const char* s = fl_show_input("name");
                   o = s ? s : "<nil>";
                   return 0;
                 }},
        Answered{"choice_second", answer(wDialogAnswer::button, "B"), "m1\nm2", "2",
                 [](std::string& o) {
                   // The answer names a button by its label; B is the second of the two, hence the
                   // result 2. The null third message adds no line to the text.
                   o = std::to_string(lforms_show_choice("m1", "m2", nullptr, 2, "A", "B", nullptr));
                   return 0;
                 }},
        Answered{"alert_joined", answer(wDialogAnswer::button, "Close"), "a\nb", "",
                 [](std::string&) {
                   fl_show_alert("a", "b", nullptr);
                   return 0;
                 }},
        Answered{"file_chosen", answer(wDialogAnswer::path, "/tmp/f.txt"), "", "/tmp/f.txt",
                 [](std::string& o) {
                   const char* s = lforms_show_file_selector("pick", "/tmp", "*.txt", "");
                   o = s ? s : "<nil>";
                   return 0;
                 }}),
    [](testing::TestParamInfo<Answered> const& i) { return std::string(i.param.name); });

}  // namespace
