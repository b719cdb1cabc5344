// Owning handles for the C resources the toolkit layer holds.
#pragma once

#include <glib-object.h>
#include <glib.h>

#include <memory>
#include <utility>

namespace toolkit {

template <class T, auto Free>
struct Deleter {
  void operator()(T* p) const {
    if (p) Free(p);
  }
};

template <class T>
void UnrefObject(T* object) {
  g_object_unref(object);
}
inline void FreeChars(gchar* text) {
  g_free(text);
}

// A strong reference to a GObject: takes over a reference, drops it with g_object_unref.
template <class T>
using GObjectPtr = std::unique_ptr<T, Deleter<T, UnrefObject<T>>>;

using GBytesPtr = std::unique_ptr<GBytes, Deleter<GBytes, g_bytes_unref>>;
using GErrorPtr = std::unique_ptr<GError, Deleter<GError, g_error_free>>;
using GKeyFilePtr = std::unique_ptr<GKeyFile, Deleter<GKeyFile, g_key_file_free>>;
using GCharPtr = std::unique_ptr<gchar, Deleter<gchar, FreeChars>>;
using GStrvPtr = std::unique_ptr<gchar*, Deleter<gchar*, g_strfreev>>;

// Adds a reference, for borrowed objects the caller wants to keep.
template <class T>
GObjectPtr<T> RetainObject(T* object) {
  if (object) g_object_ref(object);
  return GObjectPtr<T>(object);
}

}  // namespace toolkit
