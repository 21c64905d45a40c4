// The source folders are floors: a file may include its own floor and those
// below it, never one above. Checked over the whole of src/ so that a new
// include that points up fails here, with the file and line named.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Lowest first; folders on one floor may include each other.
int floorOf(const std::string& folder) {
  static const std::pair<const char*, int> kFloors[] = {
      {"platform", 0}, {"engine", 1},     {"graphics", 2}, {"sound", 2}, {"console", 3},
      {"world", 4},    {"simulation", 5}, {"commands", 5}, {"render", 6}, {"shell", 7},
  };
  for (const auto& [name, floor] : kFloors) {
    if (folder == name) return floor;
  }
  return -1;
}

}  // namespace

TEST(IncludeFloors, EveryIncludeBetweenSourceFoldersPointsDown) {
  const fs::path src = fs::path(KORVANE_SOURCE_DIR) / "src";
  int filesRead = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), src);
    if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end()) continue;  // src/main*.cpp
    const int own = floorOf(relative.begin()->string());
    ASSERT_GE(own, 0) << "a source folder without a floor: " << relative;
    ++filesRead;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string prefix = "#include \"";
      if (line.rfind(prefix, 0) != 0) continue;
      const size_t slash = line.find('/', prefix.size());
      if (slash == std::string::npos) continue;
      const int included = floorOf(line.substr(prefix.size(), slash - prefix.size()));
      EXPECT_LE(included, own) << relative.string() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(filesRead, 0);
}
