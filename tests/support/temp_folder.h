#pragma once
// A folder of its own under the system's temporary folder for one test,
// removed with everything in it when the test is done.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace vantors::test_support {

class TempFolder {
 public:
  explicit TempFolder(const std::string& name = "vantors-test") : path_(Make(name)) {}
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  std::string string() const { return path_.string(); }

 private:
  static std::filesystem::path Make(const std::string& name) {
    static int count = 0;
    auto path = std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
    std::filesystem::create_directories(path);
    return path;
  }

  std::filesystem::path path_;
};

}  // namespace vantors::test_support
