#include "FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace check {

Kind kindOf(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || path.empty()) return Kind::Missing;
  switch (status.type()) {
    case fs::file_type::regular: return Kind::Regular;
    case fs::file_type::directory: return Kind::Folder;
    case fs::file_type::not_found:
    case fs::file_type::none: return Kind::Missing;
    default: return Kind::Other;
  }
}

Read readText(const std::string& path, std::string& out, size_t cap) {
  out.clear();
  const Kind kind = kindOf(path);
  if (kind == Kind::Missing) return Read::Missing;
  if (kind != Kind::Regular) return Read::NotRegular;
  // O_NONBLOCK: should the file have been swapped for a FIFO since the
  // check, the open still returns at once, and fstat tells.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Read::Missing;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return Read::NotRegular;
  }
  Read result = Read::Ok;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    const size_t room = cap - out.size();
    if (static_cast<size_t>(n) > room) {
      out.append(buffer, room);
      result = Read::TooLarge;
      break;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return result;
}

std::vector<std::string> folderNames(const std::string& folder, bool* more, size_t cap) {
  std::vector<std::string> names;
  if (more != nullptr) *more = false;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (names.size() >= cap) {
      if (more != nullptr) *more = true;
      break;
    }
    names.push_back(it->path().filename().string());
  }
  return names;
}

}  // namespace check
