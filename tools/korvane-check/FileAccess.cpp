/*
 * Looks at the file system through the platform layer and std::filesystem and turns failures into
 * return values, so callers test a Kind, a Read or an empty list.
 */
#include "FileAccess.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace check {

Kind kindOf(const std::string& path) {
  switch (platform::pathKind(path.c_str())) {
    case platform::PATH_REGULAR: return Kind::Regular;
    case platform::PATH_FOLDER: return Kind::Folder;
    case platform::PATH_SPECIAL: return Kind::Other;
    default: return Kind::Missing;
  }
}

Read readText(const std::string& path, std::string& out) {
  out.clear();
  platform::OpenProblem problem = platform::OPEN_OK;
  // One byte over the cap tells a file the game cuts.
  std::FILE* f = platform::openRegularFile(path.c_str(), kMaxTextFileBytes + 1, &problem);
  if (f == nullptr) return problem == platform::OPEN_NOT_REGULAR ? Read::NotRegular : Read::Missing;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  std::fclose(f);
  // A file of exactly kMaxTextBytes is Ok; with one byte more the read passes the cap, and that
  // extra byte is dropped again.
  if (out.size() <= kMaxTextBytes) return Read::Ok;
  out.resize(kMaxTextBytes);
  return Read::TooLarge;
}

std::vector<std::string> folderNames(const std::string& folder, bool* more, size_t cap) {
  std::vector<std::string> names;
  if (more != nullptr) *more = false;
  std::error_code ec;
  // An error midway ends the loop and keeps the names gathered so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Tested before adding, so a folder of exactly cap names leaves *more false.
    if (names.size() >= cap) {
      if (more != nullptr) *more = true;
      break;
    }
    names.push_back(it->path().filename().string());
  }
  return names;
}

}  // namespace check
