// The file and memory-block modules started as the core starts them, each test in a fresh
// folder of its own that is also the current folder while it runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/media_path.h"
#include "engine/file/module.h"
#include "engine/memory/module.h"
#include "vanta/vanta.h"

namespace vanta::test {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Little-endian 32-bit value as four bytes, for streams written by hand.
inline std::string U32(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

class FileTest : public ::testing::Test {
 protected:
  std::int32_t slot = 0;
  fs::path folder;
  fs::path previousFolder;

  void SetUp() override {
    SetErrorSlot(&slot);
    file::SetErrorHandler(&slot);
    GetCoreData()->MediaPathService = core::ResolveMediaPath;
    file::PassCoreData(GetCoreData());
    file::Constructor();
    memory::Constructor();
    char pattern[] = "/tmp/vanta-file-XXXXXX";
    folder = mkdtemp(pattern);
    previousFolder = fs::current_path();
    fs::current_path(folder);
  }
  void TearDown() override {
    file::Destructor();
    memory::Destructor();
    fs::current_path(previousFolder);
    std::error_code error;
    fs::remove_all(folder, error);
  }

  // Takes a returned text and frees it.
  static std::string Take(char* text) {
    std::string result = text ? text : "<null>";
    ReleaseText(text);
    return result;
  }
};

}  // namespace vanta::test
