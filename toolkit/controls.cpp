/*
 * Wraps GTK widgets as controls that a layout configures. Each control records itself on its
 * widget so that FromWidget can map back, is placed in the form's fixed client area at its Left
 * and Top, and gets its size through ApplyBounds. Layout loading applies stored settings by name
 * through SetStored: each class handles its own names and passes the rest to TControl and then to
 * TComponent, which throws. TLabel keeps its font so that a change of colour alone only repaints,
 * while other font changes also resize.
 */
#include "controls.h"

#include <algorithm>

#include "form.h"
#include "guard.h"
#include "layout.h"

namespace toolkit {

namespace {
constexpr char kControlKey[] = "toolkit-control";
}

// --- TControl ---

TControl::TControl(TComponent* owner, GtkWidget* widget) : TComponent(owner), widget_(widget) {
  // The form shows itself with gtk_widget_show; each control's own Visible decides for it.
  gtk_widget_set_no_show_all(widget, TRUE);
  gtk_widget_show(widget);
  // Stores the control on its widget so that FromWidget can find it again from a GTK callback.
  g_object_set_data(G_OBJECT(widget), kControlKey, this);
}

TControl* TControl::FromWidget(GtkWidget* widget) {
  return static_cast<TControl*>(g_object_get_data(G_OBJECT(widget), kControlKey));
}

void TControl::SetParent(TForm* parent) {
  // Only the first non-null parent takes effect; later calls are ignored, and the control is
  // placed at its current Left and Top.
  if (parent_ || !parent) return;
  parent_ = parent;
  gtk_fixed_put(parent->ClientArea(), Handle(), left_, top_);
  // Adding a control changes the tab order, so the form rebuilds its focus chain.
  parent_->UpdateFocusChain();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyBounds();
}

void TControl::ApplyBounds() {
  // Once the widget is destroyed, the bounds are stored but not applied.
  if (!widget_.Alive()) return;
  if (SizesItself()) {
    if (parent_) gtk_fixed_move(parent_->ClientArea(), Handle(), left_, top_);
    // A size request of -1 lets GTK use the widget's natural size.
    gtk_widget_set_size_request(Handle(), -1, -1);
    return;
  }
  // For example, content 120 wide in a box 100 wide gives an overflow of 20: the widget moves 10
  // pixels left and is 120 wide.
  const int overflow = std::max(0, ContentWidth() - width_);
  if (parent_) gtk_fixed_move(parent_->ClientArea(), Handle(), left_ - overflow / 2, top_);
  gtk_widget_set_size_request(Handle(), width_ + overflow, height_);
}

void TControl::SetVisible(bool visible) {
  // Setting the same value again touches nothing.
  if (visible == visible_) return;
  visible_ = visible;
  if (!widget_.Alive()) return;
  if (visible)
    gtk_widget_show(Handle());
  else
    gtk_widget_hide(Handle());
}

void TControl::SetTabOrder(int tabOrder) {
  tabOrder_ = tabOrder;
  if (parent_) parent_->UpdateFocusChain();
}

void TControl::SetStored(const std::string& property, const LayoutValue& value) {
  if (property == "Left")
    SetLeft(value.AsInt());
  else if (property == "Top")
    SetTop(value.AsInt());
  else if (property == "Width")
    SetWidth(value.AsInt());
  else if (property == "Height")
    SetHeight(value.AsInt());
  else if (property == "Visible")
    SetVisible(value.AsBool());
  else if (property == "TabOrder")
    SetTabOrder(value.AsInt());
  else
    TComponent::SetStored(property, value);
}

// --- TLabel ---

TLabel::TLabel(TComponent* owner) : TControl(owner, gtk_label_new("")) {
  gtk_misc_set_alignment(GTK_MISC(Handle()), 0.0f, 0.0f);
  // The caption's width is known for sure only once the label has its final style.
  g_signal_connect(Handle(), "style-set", G_CALLBACK(+[](GtkWidget*, GtkStyle*, gpointer self) {
                     Guarded([self] { static_cast<TLabel*>(self)->ApplyBounds(); });
                   }),
                   this);
  // A change of colour only recolours the label. Any other font change ends inheriting the parent
  // font and reapplies the font, which also resizes the label.
  font_.OnChange = [this](bool colourOnly) {
    if (colourOnly) {
      ApplyColour();
    } else {
      parentFont_ = false;
      ApplyFont();
    }
  };
}

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;  // an unchanged caption costs no relayout or redraw
  caption_ = caption;
  gtk_label_set_text(Label(), caption_.c_str());
  ApplyBounds();
}

// A centred caption wider than its box spills over both edges evenly instead of being
// cut off on one side.
int TLabel::ContentWidth() const {
  // Only a centred label reports a width; every other alignment returns 0, so the overflow in
  // ApplyBounds stays 0.
  if (alignment_ != taCenter) return 0;
  int width = 0;
  pango_layout_get_pixel_size(gtk_label_get_layout(Label()), &width, nullptr);
  return width;
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  // Placement is redone first, because a centred label may now spill past its box.
  ApplyBounds();
  const float x = alignment == taCenter ? 0.5f : alignment == taRightJustify ? 1.0f : 0.0f;
  gtk_misc_set_alignment(GTK_MISC(Handle()), x, 0.0f);
  gtk_label_set_justify(Label(), alignment == taCenter         ? GTK_JUSTIFY_CENTER
                                 : alignment == taRightJustify ? GTK_JUSTIFY_RIGHT
                                                               : GTK_JUSTIFY_LEFT);
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  ApplyBounds();
}

void TLabel::SetParentFont(bool parentFont) {
  parentFont_ = parentFont;
  ApplyFont();
}

void TLabel::ApplyFont() {
  if (parentFont_) {
    // Passing null restores the inherited font.
    gtk_widget_modify_font(Handle(), nullptr);
  } else {
    PangoFontDescription* description = font_.NewDescription();
    gtk_widget_modify_font(Handle(), description);
    pango_font_description_free(description);
  }
  ApplyColour();
  ApplyBounds();
}

void TLabel::ApplyColour() {
  const auto colour = ToGdkColor(font_.Color());
  // When ToGdkColor gives no colour, passing null restores the theme colour, which is what
  // clDefault shows in the poll tests.
  gtk_widget_modify_fg(Handle(), GTK_STATE_NORMAL, colour ? &*colour : nullptr);
}

void TLabel::SetStored(const std::string& property, const LayoutValue& value) {
  if (property == "Caption") {
    SetCaption(value.AsString());
  } else if (property == "Alignment") {
    SetAlignment(
        static_cast<TAlignment>(value.AsChoice({"taLeftJustify", "taRightJustify", "taCenter"})));
  } else if (property == "AutoSize") {
    SetAutoSize(value.AsBool());
  } else if (property == "ParentFont") {
    SetParentFont(value.AsBool());
  } else if (property == "ParentColor") {
    SetParentColor(value.AsBool());
  } else if (property == "Font.Name") {
    font_.SetName(value.AsString());
  } else if (property == "Font.Height") {
    font_.SetHeight(value.AsInt());
  } else if (property == "Font.Style") {
    std::set<TFontStyle> style;
    // The style set is applied only after every member has been read, so an unknown member throws
    // before the font changes.
    for (const auto& member : value.AsSet()) {
      if (member == "fsBold")
        style.insert(fsBold);
      else if (member == "fsItalic")
        style.insert(fsItalic);
      else
        UnknownSetting("font style", member);
    }
    font_.SetStyle(style);
  } else {
    TControl::SetStored(property, value);
  }
}

// --- TCheckBox ---

TCheckBox::TCheckBox(TComponent* owner) : TControl(owner, gtk_check_button_new_with_label("")) {}

std::string TCheckBox::Caption() const {
  const gchar* label = gtk_button_get_label(GTK_BUTTON(Handle()));
  // A button with no label gives an empty string.
  return label ? label : "";
}

void TCheckBox::SetCaption(const std::string& caption) {
  gtk_button_set_label(GTK_BUTTON(Handle()), caption.c_str());
}

bool TCheckBox::Checked() const {
  return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Handle()));
}

void TCheckBox::SetStored(const std::string& property, const LayoutValue& value) {
  if (property == "Caption")
    SetCaption(value.AsString());
  else
    TControl::SetStored(property, value);
}

// --- TEdit ---

TEdit::TEdit(TComponent* owner) : TControl(owner, gtk_entry_new()) {}

std::string TEdit::Text() const {
  return gtk_entry_get_text(GTK_ENTRY(Handle()));
}

void TEdit::SetText(const std::string& text) {
  gtk_entry_set_text(GTK_ENTRY(Handle()), text.c_str());
}

bool TEdit::ReadOnly() const {
  // The stored flag is "editable", so it is negated here and in SetReadOnly.
  return !gtk_editable_get_editable(GTK_EDITABLE(Handle()));
}

// Read-only still lets the user select and copy the text.
void TEdit::SetReadOnly(bool readOnly) {
  gtk_editable_set_editable(GTK_EDITABLE(Handle()), !readOnly);
}

void TEdit::SetStored(const std::string& property, const LayoutValue& value) {
  if (property == "Text")
    SetText(value.AsString());
  else if (property == "ReadOnly")
    SetReadOnly(value.AsBool());
  else
    TControl::SetStored(property, value);
}

}  // namespace toolkit
