// The source folders are floors: a file may include its own floor and those
// below it, never one above. Checked over the whole of src/ so that a new
// include that points up fails here, with the file and line named. An
// include may not climb out of its folder with "../" (that would dodge the
// check), and a header of the game's own folders is included in quotes, so
// that it is never taken for a system header of the same name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Lowest first; folders on one floor may include each other. The commands
// are below the simulation: the level tick dispatches the typed command.
int floorOf(const std::string& folder) {
  static const std::pair<const char*, int> kFloors[] = {
      {"platform", 0}, {"engine", 1},   {"graphics", 2},   {"sound", 2},  {"console", 3},
      {"world", 4},    {"commands", 5}, {"simulation", 6}, {"render", 7}, {"shell", 8},
  };
  for (const auto& [name, floor] : kFloors) {
    if (folder == name) return floor;
  }
  return -1;
}

// What is wrong with one line of a file on floor own: "" when nothing (also
// for a line that is no include).
std::string includeProblem(int own, const std::string& line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return "";
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return "";
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return "";
  const char close = line[at] == '"' ? '"' : '>';
  const size_t end = line.find(close, at + 1);
  if (end == std::string::npos) return "";
  const std::string path = line.substr(at + 1, end - at - 1);
  if (path.rfind("../", 0) == 0 || path.find("/../") != std::string::npos) return "climbs out with ../";
  const size_t slash = path.find('/');
  if (slash == std::string::npos) return "";
  const int included = floorOf(path.substr(0, slash));
  if (included < 0) return "";
  if (close == '>') return "a header of the game's own in angle brackets";
  if (included > own) return "includes a floor above";
  return "";
}

}  // namespace

TEST(IncludeFloors, TheLineCheckFindsEveryKindOfFault) {
  const int commands = floorOf("commands");
  const struct {
    const char* line;
    const char* problem;
  } cases[] = {
      {"#include \"world/LevelSession.h\"", ""},
      {"#include \"commands/CommandIds.h\"", ""},  // its own floor
      {"#include \"simulation/Goals.h\"", "includes a floor above"},
      {"  #  include \"render/LevelScreen.h\"  // spaced", "includes a floor above"},
      {"#include <simulation/Goals.h>", "a header of the game's own in angle brackets"},
      {"#include <world/LevelSession.h>", "a header of the game's own in angle brackets"},
      {"#include \"../simulation/Goals.h\"", "climbs out with ../"},
      {"#include \"world/../shell/UEngine.h\"", "climbs out with ../"},
      {"#include <cstdint>", ""},
      {"#include <gtest/gtest.h>", ""},
      {"#include \"FileHelpers.h\"", ""},
      {"// #include \"shell/UEngine.h\" is a comment", ""},
      {"#define INCLUDE \"shell/UEngine.h\"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(includeProblem(commands, c.line), c.problem) << c.line;
  EXPECT_LT(floorOf("commands"), floorOf("simulation"));
}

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
      const std::string problem = includeProblem(own, line);
      EXPECT_EQ(problem, "") << relative.string() << ":" << number << ": " << line;
    }
  }
  EXPECT_GT(filesRead, 0);
}
