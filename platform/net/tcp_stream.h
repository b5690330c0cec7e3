// A TCP byte stream to a named host: the one transport the FTP client needs for its control and
// data connections. Every wait is bounded by a timeout the caller gives.
#pragma once

#include <cstddef>
#include <string>

namespace vanta::net {

class TcpStream {
 public:
  TcpStream() = default;
  TcpStream(const TcpStream&) = delete;
  TcpStream& operator=(const TcpStream&) = delete;
  TcpStream(TcpStream&& other) noexcept;
  TcpStream& operator=(TcpStream&& other) noexcept;
  ~TcpStream();

  // Connects to host (a name or an address) and port; false when no address answers in time.
  bool Open(const std::string& host, int port, int timeoutMs);
  void Close();
  bool IsOpen() const { return socket_ >= 0; }

  bool SendAll(const void* data, std::size_t size, int timeoutMs);

  // Bytes read (> 0), 0 when the peer closed the stream, Failed on an error, TimedOut when
  // nothing arrived within timeoutMs.
  static constexpr long Failed = -1;
  static constexpr long TimedOut = -2;
  long Receive(void* buffer, std::size_t size, int timeoutMs);

  // The numeric address of the peer ("" when not connected); passive replies are checked
  // against it.
  std::string PeerAddress() const;

 private:
  int socket_ = -1;
};

}  // namespace vanta::net
