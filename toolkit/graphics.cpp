/*
 * Converts TColor values to GDK colours and implements TFont's setters and its Pango description.
 * Each setter stores a value only when it differs, then fires OnChange, flagged colour-only just
 * for SetColor.
 */
#include "graphics.h"

namespace toolkit {

std::optional<GdkColor> ToGdkColor(TColor color) {
  if (color == clDefault) return std::nullopt;
  const auto channel = [color](int shift) {
    // Red sits in the low byte; each byte is stretched to 16 bits by 257, e.g. 0x80 becomes 32896
    // and 0xFF becomes 65535.
    return static_cast<guint16>(((color >> shift) & 0xFF) * 257);
  };
  return GdkColor{0, channel(0), channel(8), channel(16)};
}

void TFont::SetName(const std::string& name) {
  // An equal value returns early, so OnChange never fires for a no-op.
  if (name == name_) return;
  name_ = name;
  Changed(false);
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed(false);
}

void TFont::SetStyle(const std::set<TFontStyle>& style) {
  if (style == style_) return;
  style_ = style;
  Changed(false);
}

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed(true);
}

PangoFontDescription* TFont::NewDescription() const {
  PangoFontDescription* description = pango_font_description_new();
  // "default" leaves the family unset for the theme to choose.
  if (name_ != "default") pango_font_description_set_family(description, name_.c_str());
  if (height_ != 0)
    pango_font_description_set_absolute_size(description,
                                             (height_ < 0 ? -height_ : height_) * PANGO_SCALE);
  pango_font_description_set_weight(description,
                                    style_.count(fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(
      description, style_.count(fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return description;
}

}  // namespace toolkit
