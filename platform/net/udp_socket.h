// A plain UDP socket for session discovery: queries go out by broadcast or to one address, and
// hosts answer from their discovery port. Never blocks longer than the caller says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/net/endpoint.h"

namespace vanta::net {

class UdpSocket {
 public:
  UdpSocket() = default;
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  ~UdpSocket();

  // Binds to `local` (port 0: any free port); broadcast allows sending to a broadcast address.
  bool Open(const Endpoint& local, bool broadcast);
  bool IsOpen() const { return socket_ >= 0; }

  bool SendTo(const Endpoint& to, std::span<const std::uint8_t> bytes);
  // The size of the next datagram (cut to the buffer) and its sender, or -1 when none arrived
  // within timeoutMs.
  long ReceiveFrom(std::uint8_t* buffer, std::size_t size, Endpoint& from, int timeoutMs);

 private:
  int socket_ = -1;
};

}  // namespace vanta::net
