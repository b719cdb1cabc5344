/*
 * Looks up compiled-in data under /resources/, giving null when no resource has that name.
 */
#include "resources.h"

#include <gio/gio.h>

namespace toolkit {

GBytesPtr FindResource(const std::string& name) {
  const std::string path = "/resources/" + name;
  return GBytesPtr(g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
}

}  // namespace toolkit
