// Colours and fonts as the controls take them.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace toolkit {

// 0x00BBGGRR, or clDefault for the theme's own colour.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clDefault = 0x20000000;

// The GDK colour of a TColor; nothing for clDefault.
std::optional<GdkColor> ToGdkColor(TColor color);

enum TFontStyle { fsBold, fsItalic };

class TFont {
 public:
  const std::string& Name() const { return name_; }
  // Negative: the character height in pixels; positive: the cell height; 0: the default.
  int Height() const { return height_; }
  const std::set<TFontStyle>& Style() const { return style_; }
  TColor Color() const { return color_; }

  void SetName(const std::string& name);
  void SetHeight(int height);
  void SetStyle(const std::set<TFontStyle>& style);
  void SetColor(TColor color);

  // The Pango description of everything but the colour (owned by the caller).
  PangoFontDescription* NewDescription() const;

  // Called after any change, with whether the change was only the colour.
  std::function<void(bool colourOnly)> OnChange;

 private:
  void Changed(bool colourOnly) {
    if (OnChange) OnChange(colourOnly);
  }

  std::string name_ = "default";
  int height_ = 0;
  std::set<TFontStyle> style_;
  TColor color_ = clDefault;
};

}  // namespace toolkit
