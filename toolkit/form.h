// A top-level window that carries controls at fixed positions.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "component.h"
#include "layout.h"
#include "widget_handle.h"

namespace toolkit {

class TIcon;

class TForm : public TComponent {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;
  const char* ClassName() const override { return "TForm"; }
  static const FormClass ClassInfo;

  int Left() const { return left_; }
  int Top() const { return top_; }
  void SetLeft(int left);
  void SetTop(int top);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  // The window has no frame or menu of ours: its size is its client size.
  int Width() const { return clientWidth_; }
  int Height() const { return clientHeight_; }
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Visible() const;

  void Show();
  void Hide();
  // Asks the form to close as the window manager's close button does.
  void Close();

  TNotifyEvent OnCreate;
  TNotifyEvent OnActivate;
  TCloseEvent OnClose;

  // Raised by the application: once after the layout is loaded, and on each change of
  // the application's focused form to this one.
  void DoCreate();
  void DoActivate();

  // The window-system window, created hidden, with the application's icon.
  void CreateHandle(const TIcon& applicationIcon);

  GtkWindow* Window() const { return GTK_WINDOW(window_.get()); }
  GtkFixed* ClientArea() const { return client_; }
  // Places a control of the layout on this form.
  void InsertControl(TComponent& component);
  // Orders keyboard focus by the controls' TabOrder.
  void UpdateFocusChain();

  void SetStored(const std::string& property, const LayoutValue& value) override;
  void BindEvent(const std::string& event, const TMethod& handler) override;

 private:
  static gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer self);
  static void OnWindowDestroyed(GtkWidget*, gpointer self);

  WidgetHandle window_;
  GtkFixed* client_;
  int left_ = 0, top_ = 0, clientWidth_ = 0, clientHeight_ = 0;
};

}  // namespace toolkit
