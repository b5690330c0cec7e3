// The FTP control connection (RFC 959): sends commands, reads numbered replies (single and
// multi-line) and opens passive data connections. It keeps the text of the last reply, bounded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/net/tcp_stream.h"

namespace vanta::ftp {

inline constexpr int ConnectTimeoutMs = 10000;
inline constexpr int ReplyTimeoutMs = 30000;

struct Reply {
  int code = 0;      // 0 when no reply could be read
  std::string text;  // the reply's lines joined by "\n", at most MaxReplyText bytes
  bool Positive() const { return code >= 100 && code < 400; }
  bool Preliminary() const { return code >= 100 && code < 200; }
  bool Completed() const { return code >= 200 && code < 300; }
};

class ControlConnection {
 public:
  static constexpr std::size_t MaxReplyText = 255;

  // Opens the connection and reads the greeting; the reply is the greeting (code 0 when the
  // server could not be reached).
  Reply Open(const std::string& host, int port);
  void Close();
  bool IsOpen() const { return stream_.IsOpen(); }

  // Sends "command\r\n" and reads the reply; a lost connection gives code 0.
  Reply Command(std::string_view command);
  Reply ReadReply();
  const Reply& LastReply() const { return last_; }

  // A data connection to the server's passive port (EPSV, else PASV); nullopt on failure.
  std::optional<net::TcpStream> OpenPassive();

 private:
  bool ReadLine(std::string& line);
  Reply Lost(const char* what);

  net::TcpStream stream_;
  std::string pending_;  // bytes received after the last complete line
  Reply last_;
};

}  // namespace vanta::ftp
