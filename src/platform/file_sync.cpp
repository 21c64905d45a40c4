#include <unistd.h>

#include "platform/platform.h"

namespace platform {

int flushFileToDisk(std::FILE* file) {
  if (file == nullptr) return 0;
  return ::fsync(::fileno(file)) == 0 ? 1 : 0;
}

}  // namespace platform
