// A folder of the test's own where other programs (zip, unzip, Python) write the inputs, and the
// helpers that run them and read what they wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vanta::test {

class WorldWorkspace {
 public:
  WorldWorkspace() : folder_(MakeFolder()) {}
  ~WorldWorkspace() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  WorldWorkspace(const WorldWorkspace&) = delete;
  WorldWorkspace& operator=(const WorldWorkspace&) = delete;

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // Runs a shell command in the folder; its standard output.
  std::string Run(const std::string& command) const {
    const std::string full = "cd '" + folder_.string() + "' && " + command;
    std::string output;
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) {
      ADD_FAILURE() << command;
      return output;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
  }

  void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(Path(name)).parent_path());
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  static std::vector<std::uint8_t> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  static std::filesystem::path MakeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vanta-world-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no temporary folder";
    return pattern;
  }
  std::filesystem::path folder_;
};

}  // namespace vanta::test
