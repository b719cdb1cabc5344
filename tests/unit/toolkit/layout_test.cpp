// Building forms from layout resources: fields, settings, bindings and the errors.
#include <gtest/gtest.h>

#include "toolkit/application.h"
#include "toolkit/application_properties.h"
#include "toolkit/memo.h"

using namespace toolkit;

namespace {

// A form class whose handlers record what they saw of the form.
class TProbeForm : public TForm {
 public:
  using TForm::TForm;
  // The published description of this class, which the layout loader uses to match layout names to
  // fields and handlers.
  static const FormClass ClassInfo;

  // Filled in by the layout loader; each stays null if the layout has no entry for it, as the test
  // without a layout shows for Title.
  TLabel* Title = nullptr;
  TMemo* Notes = nullptr;
  TEdit* Entry = nullptr;
  TApplicationProperties* Idle = nullptr;

  // Records the sender, the title caption, the main form and whether the window is realized at the
  // moment OnCreate runs, so the tests can check the order of creation; the fallback text shows up
  // if Title was not yet filled.
  void FormCreate(TObject* Sender) {
    sender = Sender;
    captionAtCreate = Title ? Title->Caption() : "(no title yet)";
    mainFormAtCreate = Application->MainForm();
    realizedAtCreate = gtk_widget_get_realized(GTK_WIDGET(Window()));
  }
  void FormClose(TObject*, TCloseAction& action) { closeActionSeen = action; }
  void OnIdleStep(TObject*, bool&) { ++idleSteps; }

  TObject* sender = nullptr;
  std::string captionAtCreate;
  TForm* mainFormAtCreate = nullptr;
  // Starts true so that the check for an unrealized window fails if FormCreate never ran.
  bool realizedAtCreate = true;
  // Starts at caNone so that the caFree check also proves FormClose was called.
  TCloseAction closeActionSeen = caNone;
  int idleSteps = 0;
};

// The name "Idle" appears twice: as a field it receives the TApplicationProperties component, and
// as a method it binds OnIdleStep, which the layout can name as a handler.
const FormClass TProbeForm::ClassInfo = Publish<TProbeForm>("TProbeForm")
                                            .Field("Title", &TProbeForm::Title)
                                            .Field("Notes", &TProbeForm::Notes)
                                            .Field("Entry", &TProbeForm::Entry)
                                            .Field("Idle", &TProbeForm::Idle)
                                            .Method("FormCreate", &TProbeForm::FormCreate)
                                            .Method("FormClose", &TProbeForm::FormClose)
                                            .Method("Idle", &TProbeForm::OnIdleStep);

// Forms whose layouts are wrong in one way each; they publish what the probe publishes.
template <const char* kClassName>
class TBrokenForm : public TProbeForm {
 public:
  using TProbeForm::TProbeForm;
  // Each instantiation gets its own description under its own class name.
  static const FormClass ClassInfo;
};
template <const char* kClassName>
const FormClass TBrokenForm<kClassName>::ClassInfo = [] {
  FormClass info = TProbeForm::ClassInfo;
  info.name = kClassName;
  return info;
}();

// Arrays with static storage, so they can be used as template arguments; each is the class name of
// one broken form and, through it, of the layout resource that goes with it.
constexpr char kMissing[] = "TMissingForm";
constexpr char kWrongKind[] = "TWrongKindForm";
constexpr char kUnknownProperty[] = "TUnknownPropertyForm";
constexpr char kUnknownHandler[] = "TUnknownHandlerForm";
constexpr char kBadValue[] = "TBadValueForm";
constexpr char kOtherClass[] = "TOtherClassForm";

class LayoutTest : public testing::Test {
 protected:
  // With RequireDerivedFormResource on, a derived form whose layout is missing is an error;
  // TearDown resets both globals so that later tests see the defaults.
  void SetUp() override {
    Application = &app;
    RequireDerivedFormResource = true;
  }
  void TearDown() override {
    Application = nullptr;
    RequireDerivedFormResource = false;
  }

  // Seeds the reference with a non-null pointer so the test can see CreateForm clear it on
  // failure; it returns the error's text, or "(created)" if no error is thrown.
  template <class Form>
  std::string CreationError() {
    Form* form = reinterpret_cast<Form*>(&app);  // anything but null, to see it cleared
    try {
      app.CreateForm(form);
    } catch (const EComponentError& error) {
      EXPECT_EQ(form, nullptr) << "a failed creation clears the reference";
      EXPECT_EQ(app.MainForm(), nullptr);
      return error.what();
    }
    return "(created)";
  }

  TApplication app;
};

// The values come from the TProbeForm layout: position 5,6, a 200 x 100 client area, a title
// caption containing a semicolon that stays one string, and three memo lines, the middle one
// empty.
TEST_F(LayoutTest, FillsFieldsAppliesSettingsAndBindsHandlers) {
  TProbeForm* form = nullptr;
  app.CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(app.MainForm(), form);
  EXPECT_EQ(form->Name(), "Probe");
  EXPECT_EQ(form->Caption(), "Probe");
  EXPECT_EQ(form->Left(), 5);
  EXPECT_EQ(form->Top(), 6);
  EXPECT_EQ(form->ClientWidth(), 200);
  EXPECT_EQ(form->ClientHeight(), 100);

  ASSERT_NE(form->Title, nullptr);
  EXPECT_EQ(form->Title->Owner(), form);
  EXPECT_EQ(form->Title->Parent(), form);
  EXPECT_EQ(form->Title->Caption(), "first;second") << "a caption is one string";
  EXPECT_FALSE(form->Title->AutoSize());
  EXPECT_EQ(form->Title->Width(), 50);

  ASSERT_NE(form->Notes, nullptr);
  EXPECT_EQ(form->Notes->Lines().Count(), 3);
  EXPECT_EQ(form->Notes->Lines()[1], "");
  EXPECT_EQ(form->Notes->Lines()[2], "three");
  EXPECT_EQ(form->Notes->ScrollBars(), ssVertical);
  EXPECT_FALSE(form->Notes->WordWrap());

  // OnCreate runs once everything exists with its stored values, and before the form
  // becomes the main form and gets its window-system window.
  EXPECT_EQ(form->captionAtCreate, "first;second");
  EXPECT_EQ(form->sender, form);
  EXPECT_EQ(form->mainFormAtCreate, nullptr);
  EXPECT_FALSE(form->realizedAtCreate);
  // After CreateForm returns, the window is realized, although it was not yet realized inside
  // FormCreate.
  EXPECT_TRUE(gtk_widget_get_realized(GTK_WIDGET(form->Window())));

  // One pass of the loop that does not wait for events runs the idle handler exactly once.
  app.RunPass(false);
  EXPECT_EQ(form->idleSteps, 1) << "the idle handler is hooked as the layout is loaded";

  // Closing the main form is the path that ends the application.
  form->Close();
  EXPECT_EQ(form->closeActionSeen, caFree) << "the main form is freed when closed";
  EXPECT_TRUE(app.Terminated());
}

// The expected chain puts Entry before Notes, the reverse of their field order in the class, so
// the layout's tab order sets the chain; Title, a label, is not in it.
TEST_F(LayoutTest, TabOrderDecidesTheFocusChain) {
  TProbeForm* form = nullptr;
  app.CreateForm(form);
  GList* chain = nullptr;
  ASSERT_TRUE(gtk_container_get_focus_chain(GTK_CONTAINER(form->ClientArea()), &chain));
  std::vector<GtkWidget*> order;
  for (GList* node = chain; node; node = node->next) order.push_back(GTK_WIDGET(node->data));
  g_list_free(chain);
  EXPECT_EQ(order, (std::vector<GtkWidget*>{form->Entry->Handle(), form->Notes->Handle()}));
}

// Deleting the TApplicationProperties component must remove its idle hook, or the next pass would
// still count a step.
TEST_F(LayoutTest, DestroyingTheComponentUnhooksItsIdleHandler) {
  TProbeForm* form = nullptr;
  app.CreateForm(form);
  delete form->Idle;
  form->Idle = nullptr;
  app.RunPass(false);
  EXPECT_EQ(form->idleSteps, 0);
}

// Each broken layout has one mistake, and the message names the class, field, property, method or
// value involved, along with the allowed values where a value is wrong.
TEST_F(LayoutTest, EveryMistakeIsAnErrorThatNamesIt) {
  EXPECT_EQ(CreationError<TBrokenForm<kMissing>>(), "Form resource TMissingForm not found");
  EXPECT_EQ(CreationError<TBrokenForm<kWrongKind>>(), "TWrongKindForm.Title cannot hold a TEdit");
  EXPECT_EQ(CreationError<TBrokenForm<kUnknownProperty>>(), "TLabel Title has no property Colour");
  EXPECT_EQ(CreationError<TBrokenForm<kUnknownHandler>>(),
            "TUnknownHandlerForm has no method NoSuchMethod");
  EXPECT_EQ(CreationError<TBrokenForm<kBadValue>>(),
            "Layout entry Title.Alignment: expected one of taLeftJustify, taRightJustify, "
            "taCenter, found taMiddle");
  EXPECT_EQ(CreationError<TBrokenForm<kOtherClass>>(),
            "Layout TOTHERCLASSFORM is not for TOtherClassForm");
}

// With the requirement off, a missing layout is not an error: the form is created, and no field is
// filled.
TEST_F(LayoutTest, WithoutTheRequirementAMissingLayoutGivesAnEmptyForm) {
  RequireDerivedFormResource = false;
  TBrokenForm<kMissing>* form = nullptr;
  app.CreateForm(form);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Title, nullptr);
}

}  // namespace
