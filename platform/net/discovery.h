// Session discovery: a program asks one address or the whole local network which sessions
// exist; hosts answer with what a joiner needs to connect. Both sides drop every datagram that
// is not a well-formed query or answer of this engine's application.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/net/endpoint.h"
#include "platform/net/session_protocol.h"
#include "platform/net/udp_socket.h"

namespace vanta::net {

struct FoundSession {
  protocol::Answer answer;
  Endpoint host;  // the host's address and session port
};

// Sends queries to `target` and collects the answers that arrive within waitMs, one per
// session. A query to a single host's session port stops at its first answer.
std::vector<FoundSession> FindSessions(const Endpoint& target, bool broadcast, int waitMs);

// The answer a host sends back for `datagram`, or nullopt when it is no query for this
// application; `answer` holds everything but the query's nonce.
std::optional<std::vector<std::uint8_t>> AnswerQuery(std::span<const std::uint8_t> datagram,
                                                     protocol::Answer answer);

// A host's discovery port: answers the queries waiting on it without blocking.
class DiscoveryResponder {
 public:
  bool Open(const Endpoint& local) { return socket_.Open(local, false); }
  void Serve(const protocol::Answer& answer);

 private:
  UdpSocket socket_;
};

}  // namespace vanta::net
