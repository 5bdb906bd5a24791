// Every file under a folder with its bytes (a link as "-> target"), for comparing a folder before and after.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace heartstage::studio::testing {

using Snapshot = std::map<std::string, std::string>;

inline Snapshot SnapshotOf(const std::filesystem::path& folder) {
  Snapshot files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    const std::string relative = std::filesystem::relative(it->path(), folder).string();
    if (it->is_symlink()) {
      files[relative] = "-> " + std::filesystem::read_symlink(it->path()).string();
    } else if (it->is_regular_file()) {
      std::ifstream in(it->path(), std::ios::binary);
      files[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    } else if (it->is_directory()) {
      files[relative + "/"] = "";
    }
  }
  return files;
}

inline std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace heartstage::studio::testing
