// Settings from the environment and address texts.
#include "platform/net/endpoint.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace vanta::net {

namespace {

// A port 1 ... 65535 written in decimal digits only.
std::optional<std::uint16_t> ParsePort(const std::string& text) {
  if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), ::isdigit))
    return std::nullopt;
  const long port = std::strtol(text.c_str(), nullptr, 10);
  if (port < 1 || port > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(port);
}

std::optional<std::uint32_t> ResolveIpv4(const std::string& name) {
  in_addr address{};
  if (inet_pton(AF_INET, name.c_str(), &address) == 1) return address.s_addr;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  const std::uint32_t host = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
  freeaddrinfo(found);
  return host;
}

std::uint16_t PortFromEnvironment(const char* name, std::uint16_t fallback) {
  const char* value = std::getenv(name);
  return value ? ParsePort(value).value_or(fallback) : fallback;
}

}  // namespace

NetSettings ReadNetSettings() {
  NetSettings settings;
  settings.sessionPort = PortFromEnvironment("VANTA_NET_PORT", settings.sessionPort);
  const std::uint16_t nextPort =
      settings.sessionPort == 65535 ? settings.sessionPort : settings.sessionPort + 1;
  settings.discoveryPort = PortFromEnvironment("VANTA_NET_DISCOVERY_PORT", nextPort);
  if (const char* broadcast = std::getenv("VANTA_NET_BROADCAST")) {
    in_addr address{};
    if (inet_pton(AF_INET, broadcast, &address) == 1) settings.broadcast = address.s_addr;
  }
  return settings;
}

std::optional<Endpoint> ParseEndpoint(const std::string& text, std::uint16_t defaultPort) {
  Endpoint endpoint{0, defaultPort};
  std::string host = text;
  if (const auto colon = text.rfind(':'); colon != std::string::npos) {
    const std::optional<std::uint16_t> port = ParsePort(text.substr(colon + 1));
    if (!port) return std::nullopt;
    endpoint.port = *port;
    host = text.substr(0, colon);
  }
  if (host.empty()) return endpoint;
  const std::optional<std::uint32_t> address = ResolveIpv4(host);
  if (!address) return std::nullopt;
  endpoint.host = *address;
  return endpoint;
}

}  // namespace vanta::net
