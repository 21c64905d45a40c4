// A new, empty folder of the test's own under the system's temporary folder
// (mkdtemp's job, where there is no mkdtemp). "" when none could be made.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

inline std::string makeTemporaryFolder(const std::string& prefix) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return std::string();
  static std::mt19937_64 numbers{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder = base / (prefix + std::to_string(numbers() % 1000000000ULL));
    if (std::filesystem::create_directory(folder, error)) return folder.string();
  }
  return std::string();
}
