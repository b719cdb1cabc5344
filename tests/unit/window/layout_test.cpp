// The main window as its layout builds it and as a person sees it.
#include <gdk/gdkkeysyms.h>

#include "support/dialogs.h"
#include "window_fixture.h"

namespace {

// Copies out the widget's allocation, its position and size as last laid out.
GtkAllocation AllocationOf(GtkWidget* widget) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  return allocation;
}

// Shows the form, waits up to five seconds for it to be mapped, then gives the first focus; the
// acknowledge member is constructed before SetUp runs, so it answers the claim message.
class ShownWindowTest : public MainWindowTest {
 protected:
  // A shown window can get the real focus, and with it the claim and its message.
  testing_support::DialogAnswerer acknowledge{GTK_RESPONSE_OK};

  void SetUp() override {
    MainWindowTest::SetUp();
    Form().Show();
    ASSERT_TRUE(
        app->ProcessUntil([this] { return gtk_widget_get_mapped(GTK_WIDGET(Form().Window())); },
                          std::chrono::seconds(5)));
    FocusIn();  // the first activation, with its claim and message, out of the way
    Drain();
  }
  // Reads the lines one by one through the memo's own index.
  std::vector<std::string> MemoLines(TMemo& memo) {
    std::vector<std::string> lines;
    for (int i = 0; i < memo.Lines().Count(); ++i) lines.push_back(memo.Lines()[i]);
    return lines;
  }
};

// Before Show the window is hidden but realized, already the main form, set to 10,10 with its
// label text and check box hidden, and no GPIO file has been touched.
TEST_F(MainWindowTest, WindowIsBuiltAndSetUpBeforeItIsShown) {
  TKVT517f1& form = Form();
  EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(form.Window())));
  EXPECT_TRUE(gtk_widget_get_realized(GTK_WIDGET(form.Window())))
      << "the main window's window-system window exists from its creation";
  EXPECT_EQ(app->MainForm(), &form);
  EXPECT_EQ(form.Left(), 10);
  EXPECT_EQ(form.Top(), 10);
  EXPECT_EQ(form.laStateOfInput18->Caption(), "State of input unknown");
  EXPECT_FALSE(form.GPIO18CheckBox->Visible());
  EXPECT_TRUE(kernel.Journal().empty()) << "nothing touches a GPIO file before the loop runs";
  // All seven published fields exist and are owned by the form.
  for (TComponent* field : std::initializer_list<TComponent*>{
           form.ApplicationProperties1, form.Edit1, form.GPIO18CheckBox, form.Label1,
           form.laStateOfInput18, form.LogMemo, form.Memo1}) {
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Owner(), &form);
  }
}

TEST_F(ShownWindowTest, StandsAtTenTenWithItsTitleAndClientSize) {
  gint x = 0, y = 0;
  // gdk_window_get_origin gives screen coordinates, so this checks where the window really stands,
  // not only what it asked for.
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(Form().Window())), &x, &y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
  EXPECT_STREQ(gtk_window_get_title(Form().Window()), "KVT517f1");
  const GtkAllocation client = AllocationOf(GTK_WIDGET(Form().ClientArea()));
  EXPECT_EQ(client.width, 414);
  EXPECT_EQ(client.height, 683);
}

TEST_F(ShownWindowTest, ControlsStandWhereTheLayoutPutsThem) {
  struct Expected {
    TControl* control;
    int left, top, width, height;
  };
  TKVT517f1& f = Form();
  // Expected boxes from the layout, for example the log at 16,48, sized 136 x 604.
  for (const auto& e : {Expected{f.LogMemo, 16, 48, 136, 604}, Expected{f.Edit1, 56, 8, 304, 33},
                        Expected{f.Memo1, 176, 128, 208, 280}}) {
    const GtkAllocation a = AllocationOf(e.control->Handle());
    EXPECT_EQ(a.x, e.left) << e.control->Name();
    EXPECT_EQ(a.y, e.top) << e.control->Name();
    EXPECT_EQ(a.width, e.width) << e.control->Name();
    EXPECT_EQ(a.height, e.height) << e.control->Name();
  }
  // The state label is centred on its box; "See:" sizes itself.
  const GtkAllocation state = AllocationOf(f.laStateOfInput18->Handle());
  // The label's midpoint is within a pixel of its box's midpoint, 176 + 93 = 269; the width may
  // grow past 186 but must cover the text.
  EXPECT_NEAR(state.x + state.width / 2.0, 176 + 186 / 2.0, 1.0);
  EXPECT_EQ(state.y, 72);
  EXPECT_GE(state.width, 186);
  int textWidth = 0;
  pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(f.laStateOfInput18->Handle())),
                              &textWidth, nullptr);
  EXPECT_GE(state.width, textWidth) << "the caption is seen whole";
  const GtkAllocation see = AllocationOf(f.Label1->Handle());
  EXPECT_EQ(see.x, 16);
  EXPECT_EQ(see.y, 14);
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(f.Label1->Handle())), "See:");
}

TEST_F(ShownWindowTest, StateLabelIsBoldSixteenPixelSansCentred) {
  GtkWidget* label = Form().laStateOfInput18->Handle();
  const PangoFontDescription* font = gtk_widget_get_style(label)->font_desc;
  EXPECT_STREQ(pango_font_description_get_family(font), "Sans");
  EXPECT_EQ(pango_font_description_get_weight(font), PANGO_WEIGHT_BOLD);
  EXPECT_TRUE(pango_font_description_get_size_is_absolute(font));
  // Pango font sizes are in PANGO_SCALE units, so 16 pixels is 16 * PANGO_SCALE.
  EXPECT_EQ(pango_font_description_get_size(font), 16 * PANGO_SCALE);
  gfloat xalign = 0;
  gtk_misc_get_alignment(GTK_MISC(label), &xalign, nullptr);
  EXPECT_FLOAT_EQ(xalign, 0.5f);
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), "State of input unknown");
  // Until a poll has run, the label keeps the default label colour.
  EXPECT_TRUE(SameColour(LabelColour(), DefaultLabelColour()));
  // The other controls keep the window's font.
  const PangoFontDescription* see = gtk_widget_get_style(Form().Label1->Handle())->font_desc;
  EXPECT_NE(pango_font_description_get_weight(see), PANGO_WEIGHT_BOLD);
}

TEST_F(ShownWindowTest, CheckBoxIsNeverSeenAndTabSkipsIt) {
  // The check box is neither visible nor mapped, so Tab cannot land on it.
  EXPECT_FALSE(gtk_widget_get_visible(Form().GPIO18CheckBox->Handle()));
  EXPECT_FALSE(gtk_widget_get_mapped(Form().GPIO18CheckBox->Handle()));
  EXPECT_EQ(Form().GPIO18CheckBox->Caption(), "GPIO18CheckBox");

  GtkWindow* window = Form().Window();
  GtkWidget* log = Form().LogMemo->FocusWidget();
  gtk_widget_grab_focus(log);
  std::vector<GtkWidget*> order{gtk_window_get_focus(window)};
  for (int i = 0; i < 3; ++i) {
    // Each Tab goes to whatever holds the focus at that moment, and Drain lets the move finish
    // before the next key.
    gtk_test_widget_send_key(gtk_window_get_focus(window), GDK_Tab, GdkModifierType(0));
    Drain();
    order.push_back(gtk_window_get_focus(window));
  }
  EXPECT_EQ(order, (std::vector<GtkWidget*>{log, Form().Edit1->FocusWidget(),
                                            Form().Memo1->FocusWidget(), log}))
      << "Tab goes log, address, instructions, and on out of each memo";
}

TEST_F(ShownWindowTest, AddressBoxRefusesTypingButCopies) {
  GtkWidget* entry = Form().Edit1->Handle();
  const std::string address = Form().Edit1->Text();
  // rfind with position 0 only matches at the start, so this is a prefix test.
  EXPECT_EQ(address.rfind("https://", 0), 0u);
  gtk_widget_grab_focus(entry);
  // Neither typing a character nor Backspace changes the text.
  gtk_test_widget_send_key(entry, GDK_a, GdkModifierType(0));
  gtk_test_widget_send_key(entry, GDK_BackSpace, GdkModifierType(0));
  Drain();
  EXPECT_EQ(Form().Edit1->Text(), address);

  gtk_editable_select_region(GTK_EDITABLE(entry), 0, -1);
  gtk_editable_copy_clipboard(GTK_EDITABLE(entry));
  // This waits for the clipboard to hand back the copied text.
  gchar* copied = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(std::string(copied), address);
  g_free(copied);
}

TEST_F(ShownWindowTest, InstructionsShowTwelveLinesWithoutScrollBars) {
  // Twelve lines, two of them empty, as the layout stores them.
  EXPECT_EQ(MemoLines(*Form().Memo1),
            (std::vector<std::string>{"This app demonstrates", "how to read an input.", "",
                                      "Connect GPIO 18 to", "zero volts or 3.3v,",
                                      "and notice what happens", "to the message above",
                                      "here when you do.", "", "(A switch to ground, and",
                                      "a pull-up resistor (c. 1k)", "to 3.3v is good.)"}));
  GtkPolicyType horizontal, vertical;
  gtk_scrolled_window_get_policy(GTK_SCROLLED_WINDOW(Form().Memo1->Handle()), &horizontal,
                                 &vertical);
  EXPECT_EQ(horizontal, GTK_POLICY_NEVER);
  EXPECT_EQ(vertical, GTK_POLICY_NEVER);
  // With both scroll policies set to never, wrapping at word or character keeps long lines inside
  // the box.
  EXPECT_EQ(gtk_text_view_get_wrap_mode(Form().Memo1->View()), GTK_WRAP_WORD_CHAR);
  EXPECT_FALSE(Form().Memo1->ReadOnly());
}

TEST_F(ShownWindowTest, LogStartsWithItsTitleAndScrollsOnlyWhenNeeded) {
  EXPECT_EQ(MemoLines(*Form().LogMemo).front(), "LogMemo");
  GtkPolicyType horizontal, vertical;
  gtk_scrolled_window_get_policy(GTK_SCROLLED_WINDOW(Form().LogMemo->Handle()), &horizontal,
                                 &vertical);
  EXPECT_EQ(horizontal, GTK_POLICY_AUTOMATIC);
  EXPECT_EQ(vertical, GTK_POLICY_AUTOMATIC);
  GtkWidget* scrollBar =
      gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(Form().LogMemo->Handle()));
  // The automatic policy hides the vertical bar while the few lines fit.
  EXPECT_FALSE(gtk_widget_get_visible(scrollBar)) << "a few lines fit";
  EXPECT_FALSE(Form().LogMemo->ReadOnly());
}

// Larger, and smaller than the controls reach (they are cut off at the edge, as in any
// window): the window takes the size and nothing in it moves.
TEST_F(ShownWindowTest, ResizingMovesNothing) {
  // The log's box is taken once, before any resize, and each size is compared with it.
  const GtkAllocation before = AllocationOf(Form().LogMemo->Handle());
  for (const auto& [width, height] : {std::pair{800, 900}, std::pair{200, 150}}) {
    gtk_window_resize(Form().Window(), width, height);
    // The resize is asynchronous, so each size waits until the client area reports it.
    ASSERT_TRUE(app->ProcessUntil(
        [&] {
          const GtkAllocation client = AllocationOf(GTK_WIDGET(Form().ClientArea()));
          return client.width == width && client.height == height;
        },
        std::chrono::seconds(5)))
        << width << " x " << height;
    const GtkAllocation after = AllocationOf(Form().LogMemo->Handle());
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
  }
}

TEST_F(MainWindowTest, CarriesTheApplicationIconInSixSizesAndGivesTheWindowTwo) {
  std::vector<int> sizes;
  for (const auto& image : app->Icon().Images()) {
    EXPECT_EQ(gdk_pixbuf_get_width(image.get()), gdk_pixbuf_get_height(image.get()));
    EXPECT_TRUE(gdk_pixbuf_get_has_alpha(image.get()));
    sizes.push_back(gdk_pixbuf_get_width(image.get()));
  }
  // The application icon has six square images with alpha, from largest to smallest.
  EXPECT_EQ(sizes, (std::vector<int>{256, 128, 64, 48, 32, 16}));

  GList* icons = gtk_window_get_icon_list(Form().Window());
  std::vector<int> windowSizes;
  for (GList* node = icons; node; node = node->next)
    windowSizes.push_back(gdk_pixbuf_get_width(GDK_PIXBUF(node->data)));
  g_list_free(icons);
  // The window is given only the 16 and 128 pixel images, in that order.
  EXPECT_EQ(windowSizes, (std::vector<int>{16, 128}));
}

}  // namespace
