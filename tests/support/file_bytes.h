#pragma once
// A file's bytes exactly as they stand on disk, read and written whole, for
// tests that check what the bot wrote or hand it a file of their own.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vantors::test_support {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace vantors::test_support
