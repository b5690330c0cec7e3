// TcpStream over POSIX sockets: non-blocking connect with poll for the timeout, then blocking
// I/O guarded by poll.
#include "platform/net/tcp_stream.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace vanta::net {

namespace {

// True when the socket becomes ready for `events` within timeoutMs; EINTR restarts the wait.
bool WaitFor(int socket, short events, int timeoutMs) {
  pollfd entry{socket, events, 0};
  for (;;) {
    // A positive result also covers error or hang-up events, so the next send or recv reports the
    // failure. After EINTR the full timeoutMs is waited again.
    int ready = ::poll(&entry, 1, timeoutMs);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

int ConnectWithin(const addrinfo& address, int timeoutMs) {
  // The socket is non-blocking during the connect, so connect returns EINPROGRESS instead of
  // waiting past timeoutMs.
  int s = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
  if (s < 0) return -1;
  int flags = ::fcntl(s, F_GETFL);
  ::fcntl(s, F_SETFL, flags | O_NONBLOCK);
  bool connected = ::connect(s, address.ai_addr, address.ai_addrlen) == 0;
  if (!connected && errno == EINPROGRESS && WaitFor(s, POLLOUT, timeoutMs)) {
    int error = 0;
    socklen_t length = sizeof error;
    // Writability alone does not mean the connect succeeded; SO_ERROR holds the real outcome.
    connected = ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
  }
  if (!connected) {
    ::close(s);
    return -1;
  }
  ::fcntl(s, F_SETFL, flags);
  return s;
}

}  // namespace

// The moved-from stream holds -1, so its destructor closes nothing.
TcpStream::TcpStream(TcpStream&& other) noexcept : socket_(std::exchange(other.socket_, -1)) {}

TcpStream& TcpStream::operator=(TcpStream&& other) noexcept {
  if (this != &other) {
    Close();
    socket_ = std::exchange(other.socket_, -1);
  }
  return *this;
}

TcpStream::~TcpStream() { Close(); }

// Any open socket is closed first. With AF_UNSPEC, every address from getaddrinfo, IPv4 or IPv6,
// is tried in order until one connects, and each attempt gets the full timeoutMs.
bool TcpStream::Open(const std::string& host, int port, int timeoutMs) {
  Close();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::string service = std::to_string(port);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) return false;
  for (addrinfo* a = found; a && socket_ < 0; a = a->ai_next) socket_ = ConnectWithin(*a, timeoutMs);
  ::freeaddrinfo(found);
  return socket_ >= 0;
}

void TcpStream::Close() {
  if (socket_ >= 0) ::close(socket_);
  socket_ = -1;
}

bool TcpStream::SendAll(const void* data, std::size_t size, int timeoutMs) {
  const char* next = static_cast<const char*>(data);
  while (size > 0) {
    if (socket_ < 0 || !WaitFor(socket_, POLLOUT, timeoutMs)) return false;
    // Sends may be partial, so the loop advances by what was sent. MSG_NOSIGNAL turns a closed
    // peer into an error return instead of SIGPIPE.
    ssize_t sent = ::send(socket_, next, size, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    next += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

long TcpStream::Receive(void* buffer, std::size_t size, int timeoutMs) {
  if (socket_ < 0) return Failed;
  // The wait comes before recv because the socket blocks and would otherwise wait past timeoutMs.
  if (!WaitFor(socket_, POLLIN, timeoutMs)) return TimedOut;
  for (;;) {
    ssize_t received = ::recv(socket_, buffer, size, 0);
    if (received >= 0) return static_cast<long>(received);
    if (errno != EINTR) return Failed;
  }
}

std::string TcpStream::PeerAddress() const {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  if (socket_ < 0 || ::getpeername(socket_, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
    return "";
  char text[INET6_ADDRSTRLEN] = "";
  // The address is taken from sockaddr_in6 or sockaddr_in according to the family the peer
  // reported.
  const void* address = peer.ss_family == AF_INET6
                            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in6&>(peer).sin6_addr)
                            : static_cast<const void*>(&reinterpret_cast<sockaddr_in&>(peer).sin_addr);
  return ::inet_ntop(peer.ss_family, address, text, sizeof text) ? text : "";
}

}  // namespace vanta::net
