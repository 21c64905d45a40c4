// BMP pictures: any file handed to the picture loader, at the sizes the game
// asks for (a window of its own size, and one it must scale to).
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz::folder() + "/picture.bmp";
  if (!fuzz::writeFile(path, data, size)) return 0;
  static std::unique_ptr<uint32_t[]> pixels(new uint32_t[64 * 48]);
  int code = 0;
  platform::loadPictureScaled(path.c_str(), 64, 48, pixels.get(), &code);
  platform::loadPictureScaled(path.c_str(), 3, 5, pixels.get(), &code);
  return 0;
}
