// An icon: one picture in several sizes, read from an icon group resource.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>
#include <vector>

#include "handles.h"

namespace toolkit {

class TIcon {
 public:
  // Reads every image of the icon group (the layout of an .ico file) named `name`.
  // Throws EComponentError if the resource is missing or an image cannot be read.
  void LoadFromResourceName(const std::string& name);
  // The same from the bytes of an icon group.
  void LoadFromData(const guint8* data, gsize size);

  // The images in the group's order.
  const std::vector<GObjectPtr<GdkPixbuf>>& Images() const { return images_; }
  // The square image of `size` pixels, or null (the pixbuf stays owned by the icon).
  GdkPixbuf* Find(int size) const;

 private:
  std::vector<GObjectPtr<GdkPixbuf>> images_;
};

}  // namespace toolkit
