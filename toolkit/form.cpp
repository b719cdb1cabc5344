#include "form.h"

#include <algorithm>
#include <vector>

#include "application.h"
#include "controls.h"
#include "guard.h"
#include "icon.h"

namespace toolkit {

const FormClass TForm::ClassInfo = Publish<TForm>("TForm");

TForm::TForm(TComponent* owner)
    : TComponent(owner),
      window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      client_(GTK_FIXED(gtk_fixed_new())) {
  gtk_container_add(GTK_CONTAINER(window_.get()), GTK_WIDGET(client_));
  // The client area would ask for room for every control, so the user could not make the
  // window smaller than they reach; controls past the edge are cut off instead.
  gtk_widget_set_size_request(GTK_WIDGET(client_), 1, 1);
  gtk_widget_show(GTK_WIDGET(client_));
  g_signal_connect(window_.get(), "delete-event", G_CALLBACK(OnDeleteEvent), this);
  g_signal_connect(window_.get(), "focus-in-event", G_CALLBACK(OnFocusIn), this);
  g_signal_connect(window_.get(), "destroy", G_CALLBACK(OnWindowDestroyed), this);
}

TForm::~TForm() {
  // The window's signals point at this object: stop them before anything goes.
  if (window_.Alive()) g_signal_handlers_disconnect_by_data(window_.get(), this);
  DestroyComponents();
}

void TForm::SetLeft(int left) {
  left_ = left;
  if (window_.Alive()) gtk_window_move(Window(), left_, top_);
}

void TForm::SetTop(int top) {
  top_ = top;
  if (window_.Alive()) gtk_window_move(Window(), left_, top_);
}

void TForm::SetClientWidth(int width) {
  clientWidth_ = width;
  if (window_.Alive())
    gtk_window_resize(Window(), std::max(clientWidth_, 1), std::max(clientHeight_, 1));
}

void TForm::SetClientHeight(int height) {
  clientHeight_ = height;
  if (window_.Alive())
    gtk_window_resize(Window(), std::max(clientWidth_, 1), std::max(clientHeight_, 1));
}

std::string TForm::Caption() const {
  const gchar* title = gtk_window_get_title(Window());
  return title ? title : "";
}

void TForm::SetCaption(const std::string& caption) {
  gtk_window_set_title(Window(), caption.c_str());
}

bool TForm::Visible() const {
  return window_.Alive() && gtk_widget_get_visible(window_.get());
}

void TForm::Show() {
  if (window_.Alive()) gtk_widget_show(window_.get());
}

void TForm::Hide() {
  if (window_.Alive()) gtk_widget_hide(window_.get());
}

void TForm::Close() {
  TCloseAction action = Application && Application->MainForm() == this ? caFree : caHide;
  if (OnClose) OnClose(this, action);
  switch (action) {
    case caNone:
      break;
    case caHide:
      Hide();
      break;
    case caMinimize:
      gtk_window_iconify(Window());
      break;
    case caFree:
      // The main form goes with the application; others are hidden until it ends.
      if (Application && Application->MainForm() == this)
        Application->Terminate();
      else
        Hide();
      break;
  }
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::DoActivate() {
  if (OnActivate) OnActivate(this);
}

void TForm::CreateHandle(const TIcon& applicationIcon) {
  if (!window_.Alive()) return;
  GList* icons = nullptr;
  // The two sizes a window manager asks for: the small and the large icon.
  for (int size : {16, 128})
    if (GdkPixbuf* image = applicationIcon.Find(size)) icons = g_list_append(icons, image);
  if (icons) gtk_window_set_icon_list(Window(), icons);
  g_list_free(icons);
  gtk_widget_realize(window_.get());
}

void TForm::InsertControl(TComponent& component) {
  if (auto* control = dynamic_cast<TControl*>(&component)) control->SetParent(this);
}

void TForm::UpdateFocusChain() {
  std::vector<TControl*> focusable;
  GList* children = gtk_container_get_children(GTK_CONTAINER(client_));
  for (GList* node = children; node; node = node->next)
    if (TControl* control = TControl::FromWidget(GTK_WIDGET(node->data)))
      if (control->TabOrder() >= 0) focusable.push_back(control);
  g_list_free(children);
  std::stable_sort(focusable.begin(), focusable.end(),
                   [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
  GList* chain = nullptr;
  for (TControl* control : focusable) chain = g_list_append(chain, control->Handle());
  gtk_container_set_focus_chain(GTK_CONTAINER(client_), chain);
  g_list_free(chain);
}

void TForm::SetStored(const std::string& property, const LayoutValue& value) {
  if (property == "Left")
    SetLeft(value.AsInt());
  else if (property == "Top")
    SetTop(value.AsInt());
  else if (property == "Width" || property == "ClientWidth")
    SetClientWidth(value.AsInt());
  else if (property == "Height" || property == "ClientHeight")
    SetClientHeight(value.AsInt());
  else if (property == "Caption")
    SetCaption(value.AsString());
  else
    TComponent::SetStored(property, value);
}

void TForm::BindEvent(const std::string& event, const TMethod& handler) {
  if (event == "OnCreate")
    AssignEvent(OnCreate, event, handler);
  else if (event == "OnActivate")
    AssignEvent(OnActivate, event, handler);
  else if (event == "OnClose")
    AssignEvent(OnClose, event, handler);
  else
    TComponent::BindEvent(event, handler);
}

gboolean TForm::OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer self) {
  Guarded([self] { static_cast<TForm*>(self)->Close(); });
  return TRUE;  // closing is the form's decision, never GTK's
}

gboolean TForm::OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer self) {
  Guarded([self] {
    if (Application) Application->FormFocused(static_cast<TForm*>(self));
  });
  return FALSE;
}

// Something outside destroyed the window (not a close request): the form is gone for the
// user, and a main form without a window ends the application.
void TForm::OnWindowDestroyed(GtkWidget*, gpointer self) {
  Guarded([self] {
    if (Application && Application->MainForm() == self) Application->Terminate();
  });
}

}  // namespace toolkit
