// The discovery socket on POSIX datagram sockets.
#include "platform/net/udp_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vanta::net {

namespace {

// endpoint.host is copied as stored, already in network order (ReceiveFrom fills it from s_addr);
// only the port is converted.
sockaddr_in ToSockaddr(const Endpoint& endpoint) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = endpoint.host;
  address.sin_port = htons(endpoint.port);
  return address;
}

}  // namespace

UdpSocket::~UdpSocket() {
  if (socket_ >= 0) close(socket_);
}

bool UdpSocket::Open(const Endpoint& local, bool broadcast) {
  // Non-blocking, so a recvfrom after poll reports an error instead of hanging.
  socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket_ < 0) return false;
  const int on = 1;
  if (broadcast) setsockopt(socket_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  const sockaddr_in address = ToSockaddr(local);
  // On a failed bind the socket is closed and left at -1, so IsOpen turns false.
  if (bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(socket_);
    socket_ = -1;
  }
  return socket_ >= 0;
}

bool UdpSocket::SendTo(const Endpoint& to, std::span<const std::uint8_t> bytes) {
  const sockaddr_in address = ToSockaddr(to);
  // True only when the whole datagram was sent.
  return sendto(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
         static_cast<ssize_t>(bytes.size());
}

long UdpSocket::ReceiveFrom(std::uint8_t* buffer, std::size_t size, Endpoint& from,
                            int timeoutMs) {
  pollfd waiting{socket_, POLLIN, 0};
  // A timeout and a poll error both give -1. A datagram larger than the buffer is cut, and the cut
  // size is returned.
  if (poll(&waiting, 1, timeoutMs) <= 0) return -1;
  sockaddr_in address{};
  socklen_t length = sizeof address;
  const ssize_t got =
      recvfrom(socket_, buffer, size, 0, reinterpret_cast<sockaddr*>(&address), &length);
  if (got < 0) return -1;
  from = Endpoint{address.sin_addr.s_addr, ntohs(address.sin_port)};
  return got;
}

}  // namespace vanta::net
