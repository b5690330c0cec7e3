/*
 * Starts a Python FTP server on a fresh temporary root for each test and learns its port from the
 * file the server's output goes to; TearDown drops the client connection, closes the server and
 * deletes the folders. ConnectOrFail logs in with the fixture's user and password, and the file
 * helpers read, write and make test bytes.
 */
#include "tests/ftp/ftp_server_fixture.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <thread>

#include "vanta/ftp.h"

namespace vanta::test {

void FtpServerTest::SetUp() {
  std::random_device random;
  // A random number names the folder so that separate runs do not share one.
  folder_ = std::filesystem::temp_directory_path() / ("vanta-ftp-" + std::to_string(random()));
  root_ = folder_ / "root";
  local_ = folder_ / "local";
  std::filesystem::create_directories(root_);
  std::filesystem::create_directories(local_);
  std::filesystem::path portFile = folder_ / "port";
  std::string command = std::string("/usr/bin/python3 ") + VANTA_FTP_SERVER_SCRIPT + " '" +
                        root_.string() + "' " + FtpUser + " " + FtpPassword + " > '" +
                        portFile.string() + "'";
  server_ = popen(command.c_str(), "w");
  ASSERT_NE(server_, nullptr);
  // Polls up to 200 times, 50 ms apart, about ten seconds, until the port file holds a number; an
  // empty file leaves port_ at 0 and the loop goes on.
  for (int tries = 0; tries < 200 && port_ == 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::istringstream(ReadFile(portFile)) >> port_;
  }
  ASSERT_NE(port_, 0) << "the FTP server did not start";
}

void FtpServerTest::TearDown() {
  FtpDisconnect();
  FtpGetFailureState();
  if (server_) pclose(server_);
  std::filesystem::remove_all(folder_);
}

std::string FtpServerTest::Address() const { return "127.0.0.1:" + std::to_string(port_); }

void FtpServerTest::ConnectOrFail() {
  ASSERT_EQ(FtpConnect(Address().c_str(), FtpUser, FtpPassword), 1);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string PatternBytes(std::size_t count) {
  // The fixed seed makes a given count give the same bytes on every run, so a transfer can be
  // checked against a fresh call.
  std::mt19937 generator(12345);
  std::string bytes(count, '\0');
  for (char& b : bytes) b = static_cast<char>(generator());
  return bytes;
}

}  // namespace vanta::test
