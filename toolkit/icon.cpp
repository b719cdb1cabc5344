/*
 * Reads an icon group from a resource or raw bytes: a 6-byte header, then 16-byte entries whose
 * bytes 8 and 12 hold each image's length and offset. Every image is decoded into its own pixbuf,
 * and the held set is replaced only once all succeed. Find hands out a borrowed pixbuf of an exact
 * square size.
 */
#include "icon.h"

#include <cstring>

#include "component.h"
#include "resources.h"

namespace toolkit {

namespace {

constexpr gsize kHeaderSize = 6;
constexpr gsize kEntrySize = 16;

guint16 ReadU16(const guint8* p) {
  // Little-endian.
  return static_cast<guint16>(p[0] | p[1] << 8);
}
guint32 ReadU32(const guint8* p) {
  // The top byte is widened before its shift so the shift is done on an unsigned 32-bit value.
  return static_cast<guint32>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<guint32>(p[3]) << 24;
}

GObjectPtr<GdkPixbuf> Decode(const char* loaderType, const guint8* data, gsize size) {
  GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type(loaderType, nullptr));
  if (!loader) throw EComponentError(std::string("No image loader for ") + loaderType);
  GError* raw_error = nullptr;
  const bool written = gdk_pixbuf_loader_write(loader.get(), data, size, &raw_error);
  // Close runs even after a failed write; the error slot is passed only if still empty, since a
  // GError cannot be set twice.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), written ? &raw_error : nullptr);
  if (!written || !closed) {
    GErrorPtr error(raw_error);
    throw EComponentError(std::string("Icon image unreadable: ") +
                          (error ? error->message : "unknown error"));
  }
  // The pixbuf belongs to the loader, which is released on return, so an extra reference keeps it.
  return RetainObject(gdk_pixbuf_loader_get_pixbuf(loader.get()));
}

// gdk-pixbuf's icon loader keeps only the largest image of a group, so each image is
// decoded on its own: PNG data directly, a bitmap wrapped as a one-image icon file.
GObjectPtr<GdkPixbuf> DecodeEntry(const guint8* entry, const guint8* image, gsize size) {
  static const guint8 kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= sizeof kPngSignature && std::memcmp(image, kPngSignature, sizeof kPngSignature) == 0)
    return Decode("png", image, size);
  // The wrapper is one header, one entry and the image bytes.
  std::vector<guint8> single(kHeaderSize + kEntrySize + size);
  const guint8 header[kHeaderSize] = {0, 0, 1, 0, 1, 0};
  std::memcpy(single.data(), header, kHeaderSize);
  // Copies the entry's first 12 bytes unchanged; the image offset is rewritten.
  std::memcpy(single.data() + kHeaderSize, entry, 12);  // everything but the offset
  const guint32 offset = kHeaderSize + kEntrySize;
  // Writes the offset 22 little-endian, as bytes 22, 0, 0, 0.
  for (int i = 0; i < 4; ++i) single[kHeaderSize + 12 + i] = static_cast<guint8>(offset >> (8 * i));
  std::memcpy(single.data() + offset, image, size);
  return Decode("ico", single.data(), single.size());
}

}  // namespace

void TIcon::LoadFromResourceName(const std::string& name) {
  GBytesPtr bytes = FindResource(name);
  if (!bytes) throw EComponentError("Icon resource " + name + " not found");
  gsize size = 0;
  const auto* data = static_cast<const guint8*>(g_bytes_get_data(bytes.get(), &size));
  LoadFromData(data, size);
}

void TIcon::LoadFromData(const guint8* data, gsize size) {
  if (size < kHeaderSize || ReadU16(data) != 0 || ReadU16(data + 2) != 1)
    throw EComponentError("Not an icon group");
  const gsize count = ReadU16(data + 4);
  // E.g. three entries need at least 6 + 48 = 54 bytes.
  if (size < kHeaderSize + count * kEntrySize) throw EComponentError("Icon group truncated");
  std::vector<GObjectPtr<GdkPixbuf>> images;
  for (gsize i = 0; i < count; ++i) {
    const guint8* entry = data + kHeaderSize + i * kEntrySize;
    const guint32 length = ReadU32(entry + 8);
    const guint32 offset = ReadU32(entry + 12);
    // Testing offset first keeps size - offset from wrapping, and comparing against it avoids
    // overflowing offset + length.
    if (offset > size || length > size - offset) throw EComponentError("Icon image truncated");
    images.push_back(DecodeEntry(entry, data + offset, length));
  }
  // Assigned last, so a throw mid-loop keeps the earlier images.
  images_ = std::move(images);
}

GdkPixbuf* TIcon::Find(int size) const {
  // Returns the first match in entry order; the pointer stays valid until the next load.
  for (const auto& image : images_)
    if (gdk_pixbuf_get_width(image.get()) == size && gdk_pixbuf_get_height(image.get()) == size)
      return image.get();
  return nullptr;
}

}  // namespace toolkit
