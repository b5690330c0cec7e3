// A real FTP server (tests/ftp/ftp_server.py) on 127.0.0.1 at a free port, serving a fresh
// folder for each test, and a local folder for the files the client reads and writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace vanta::test {

inline constexpr const char* FtpUser = "player";
inline constexpr const char* FtpPassword = "secret-word";

class FtpServerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Address() const;  // "127.0.0.1:<port>"
  void ConnectOrFail();

  std::filesystem::path root_;   // what the server serves
  std::filesystem::path local_;  // the client's side
  int port_ = 0;

 private:
  std::filesystem::path folder_;
  std::FILE* server_ = nullptr;  // the server's standard input; closing it stops the server
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string PatternBytes(std::size_t count);  // bytes that differ from any shifted copy of themselves

}  // namespace vanta::test
