// The visual controls a form places on itself, and the base they share.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "component.h"
#include "graphics.h"
#include "widget_handle.h"

namespace toolkit {

class TForm;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TControl : public TComponent {
 public:
  TControl(TComponent* owner, GtkWidget* widget);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // The position in the form's Tab order; -1 for controls that never take the focus.
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int tabOrder);

  // The outermost widget, the one placed on the form.
  GtkWidget* Handle() const { return widget_.get(); }
  // The widget that takes the keyboard focus.
  virtual GtkWidget* FocusWidget() const { return Handle(); }
  TForm* Parent() const { return parent_; }
  // The control that wraps a widget placed on a form, if any.
  static TControl* FromWidget(GtkWidget* widget);
  void SetParent(TForm* parent);

  void SetStored(const std::string& property, const LayoutValue& value) override;

 protected:
  // Controls that size themselves to their content ignore Width and Height.
  virtual bool SizesItself() const { return false; }
  // How wide the content wants to be when wider than the box; 0 when it is cut to the box.
  virtual int ContentWidth() const { return 0; }
  void ApplyBounds();
  bool HandleAlive() const { return widget_.Alive(); }

 private:
  WidgetHandle widget_;
  TForm* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  int tabOrder_ = -1;
};

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);
  const char* ClassName() const override { return "TLabel"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  TFont& Font() { return font_; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool parentColor) { parentColor_ = parentColor; }

  void SetStored(const std::string& property, const LayoutValue& value) override;

 protected:
  bool SizesItself() const override { return autoSize_; }
  int ContentWidth() const override;

 private:
  GtkLabel* Label() const { return GTK_LABEL(Handle()); }
  void ApplyFont();
  void ApplyColour();

  std::string caption_;
  TFont font_;
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = true;
  bool parentFont_ = true;
  bool parentColor_ = true;
};

class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TComponent* owner);
  const char* ClassName() const override { return "TCheckBox"; }

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  bool Checked() const;

  void SetStored(const std::string& property, const LayoutValue& value) override;
};

class TEdit : public TControl {
 public:
  explicit TEdit(TComponent* owner);
  const char* ClassName() const override { return "TEdit"; }

  std::string Text() const;
  void SetText(const std::string& text);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);

  void SetStored(const std::string& property, const LayoutValue& value) override;
};

}  // namespace toolkit
