// Where a program on the network is reached: an IPv4 address and a UDP port, and the settings
// every session object starts from.
//
// Settings come from the environment when a session object is made:
//   VANTA_NET_PORT            the session port hosts listen on (default 36900)
//   VANTA_NET_DISCOVERY_PORT  where hosts answer discovery (default: the session port + 1)
//   VANTA_NET_BROADCAST       where discovery queries go (default 255.255.255.255)
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vanta::net {

struct Endpoint {
  std::uint32_t host = 0;  // IPv4 in network byte order, as ENet keeps it; 0 = any address
  std::uint16_t port = 0;
  bool operator==(const Endpoint&) const = default;
};

struct NetSettings {
  std::uint16_t sessionPort = 36900;
  std::uint16_t discoveryPort = 36901;
  std::uint32_t broadcast = 0xFFFFFFFF;  // network byte order
};

NetSettings ReadNetSettings();

// "host", "host:port" or "" (any address); a host is a dotted address or a name, resolved
// here. nullopt for a bad port or a name that does not resolve.
std::optional<Endpoint> ParseEndpoint(const std::string& text, std::uint16_t defaultPort);

}  // namespace vanta::net
