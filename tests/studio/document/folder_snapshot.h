// Every file under a folder with its bytes (a link as "-> target"), for comparing a folder before and after;
// and copies of the sample show to change and save.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace heartstage::studio::testing {

using Snapshot = std::map<std::string, std::string>;

// A copy of the sample show, named `name`, in `parent`.
inline std::filesystem::path CopyOfSample(const std::filesystem::path& parent,
                                          const std::string& name = "show") {
  const std::filesystem::path copy = parent / name;
  std::filesystem::copy(HEARTSTAGE_SAMPLE_SHOW, copy, std::filesystem::copy_options::recursive);
  return copy;
}

// In one read: the kill test reads shows of megabytes hundreds of times.
inline std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

inline Snapshot SnapshotOf(const std::filesystem::path& folder) {
  Snapshot files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    const std::string relative = std::filesystem::relative(it->path(), folder).string();
    if (it->is_symlink()) {
      files[relative] = "-> " + std::filesystem::read_symlink(it->path()).string();
    } else if (it->is_regular_file()) {
      files[relative] = ReadWhole(it->path());
    } else if (it->is_directory()) {
      files[relative + "/"] = "";
    }
  }
  return files;
}

}  // namespace heartstage::studio::testing
