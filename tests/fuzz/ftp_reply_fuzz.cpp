// libFuzzer target for the FTP client's reply reader. The input is everything a server sends on
// the control connection (from a listener on loopback, which then closes it); the client reads
// replies from the greeting on until the connection is gone. Each reply is a valid one (a code
// of three digits, its text starting with it and bounded) or the end, and a reply takes at
// least one line, so there are never more replies than lines.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/ftp/control_connection.h"

namespace {

using vanta::ftp::ControlConnection;
using vanta::ftp::Reply;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// A listening socket on 127.0.0.1 at a port of the system's choice, made once.
struct Listener {
  int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port = 0;
  Listener() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const auto* any = reinterpret_cast<sockaddr*>(&address);
    Require(bind(socket, any, length) == 0 && listen(socket, 4) == 0 &&
            getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0);
    port = ntohs(address.sin_port);
  }
};

// Takes the next connection, sends it the bytes and closes it; the client may have gone first.
void Serve(int listener, const std::uint8_t* data, std::size_t size) {
  const int connection = accept(listener, nullptr, nullptr);
  Require(connection >= 0);
  for (std::size_t sent = 0; sent < size;) {
    const ssize_t n = send(connection, data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  close(connection);
}

void RequireValid(const Reply& reply) {
  if (reply.code == 0) return;
  Require(reply.code > 0 && reply.code <= 999);
  Require(!reply.text.empty() && reply.text.size() <= ControlConnection::MaxReplyText);
  Require(std::stoi(reply.text.substr(0, 3)) == reply.code);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Listener listener;
  std::thread server(Serve, listener.socket, data, size);
  ControlConnection client;
  Reply reply = client.Open("127.0.0.1", listener.port);
  const std::size_t lines = std::count(data, data + size, '\n') + 1;
  std::size_t replies = 0;
  for (; client.IsOpen(); reply = client.ReadReply()) {
    RequireValid(reply);
    Require(++replies <= lines);
  }
  server.join();
  return 0;
}
