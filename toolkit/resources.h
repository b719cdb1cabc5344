// Named data compiled into the executable (GResource, under /resources/).
#pragma once

#include <string>

#include "handles.h"

namespace toolkit {

// The resource's bytes, or null when the program carries none of that name.
GBytesPtr FindResource(const std::string& name);

}  // namespace toolkit
