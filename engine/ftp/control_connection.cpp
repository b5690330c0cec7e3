// Control connection: reply parsing and passive-mode data connections. Reply lines and texts are
// bounded so that a server cannot make the client buffer without limit.
#include "engine/ftp/control_connection.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace vanta::ftp {

namespace {

constexpr std::size_t MaxLineBytes = 4096;  // longer lines are cut; the rest is read and dropped

int ReplyCode(const std::string& line) {
  if (line.size() < 3) return 0;
  for (int i = 0; i < 3; ++i)
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return 0;
  return std::stoi(line.substr(0, 3));
}

void AppendBounded(std::string& text, const std::string& line) {
  if (!text.empty()) text += '\n';
  text += line;
  if (text.size() > ControlConnection::MaxReplyText) text.resize(ControlConnection::MaxReplyText);
}

// The port of "229 Entering Extended Passive Mode (|||port|)"; 0 when absent.
int ExtendedPassivePort(const std::string& text) {
  auto open = text.find('(');
  if (open == std::string::npos) return 0;
  char delimiter = 0;
  unsigned port = 0;
  char tail[2] = {};
  if (std::sscanf(text.c_str() + open + 1, "%c%*c%*c%u%1s", &delimiter, &port, tail) < 2) return 0;
  return port > 0 && port < 65536 ? static_cast<int>(port) : 0;
}

// The port of "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)"; 0 when absent. The address in
// the reply is ignored: data connections always go to the control connection's peer, so a
// server cannot direct the client to another host.
int PassivePort(const std::string& text) {
  for (std::size_t i = 4; i < text.size(); ++i) {
    unsigned h[4], p1, p2;
    if (std::isdigit(static_cast<unsigned char>(text[i])) &&
        std::sscanf(text.c_str() + i, "%u,%u,%u,%u,%u,%u", &h[0], &h[1], &h[2], &h[3], &p1, &p2) == 6)
      return p1 < 256 && p2 < 256 && (p1 | p2) ? static_cast<int>(p1 * 256 + p2) : 0;
  }
  return 0;
}

}  // namespace

Reply ControlConnection::Open(const std::string& host, int port) {
  Close();
  if (!stream_.Open(host, port, ConnectTimeoutMs)) return Lost("cannot reach the server");
  return ReadReply();
}

void ControlConnection::Close() {
  stream_.Close();
  pending_.clear();
}

Reply ControlConnection::Lost(const char* what) {
  Close();
  last_ = Reply{0, what};
  return last_;
}

bool ControlConnection::ReadLine(std::string& line) {
  line.clear();
  char chunk[512];
  for (;;) {
    auto end = pending_.find('\n');
    if (end != std::string::npos) {
      line.append(pending_, 0, std::min(end, MaxLineBytes - std::min(line.size(), MaxLineBytes)));
      pending_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    if (line.size() < MaxLineBytes) line.append(pending_, 0, MaxLineBytes - line.size());
    pending_.clear();
    long got = stream_.Receive(chunk, sizeof chunk, ReplyTimeoutMs);
    if (got <= 0) return false;
    pending_.append(chunk, static_cast<std::size_t>(got));
  }
}

Reply ControlConnection::ReadReply() {
  std::string line;
  if (!ReadLine(line)) return Lost("connection to the server lost");
  Reply reply{ReplyCode(line), ""};
  AppendBounded(reply.text, line);
  if (reply.code == 0) return Lost("the server sent no valid reply");
  // A multi-line reply starts "nnn-" and ends with a line starting "nnn ".
  if (line.size() > 3 && line[3] == '-') {
    for (;;) {
      if (!ReadLine(line)) return Lost("connection to the server lost");
      AppendBounded(reply.text, line);
      if (line.size() >= 4 && ReplyCode(line) == reply.code && line[3] == ' ') break;
      if (line.size() == 3 && ReplyCode(line) == reply.code) break;
    }
  }
  last_ = reply;
  return last_;
}

Reply ControlConnection::Command(std::string_view command) {
  if (!IsOpen()) return Lost("not connected");
  std::string line(command);
  line += "\r\n";
  bool sent = stream_.SendAll(line.data(), line.size(), ReplyTimeoutMs);
  std::fill(line.begin(), line.end(), '\0');  // the line may hold the password
  if (!sent) return Lost("connection to the server lost");
  return ReadReply();
}

std::optional<net::TcpStream> ControlConnection::OpenPassive() {
  std::string host = stream_.PeerAddress();
  Reply reply = Command("EPSV");
  int port = reply.code == 229 ? ExtendedPassivePort(reply.text) : 0;
  if (port == 0 && IsOpen()) {
    reply = Command("PASV");
    port = reply.code == 227 ? PassivePort(reply.text) : 0;
  }
  if (port == 0) return std::nullopt;
  net::TcpStream data;
  if (!data.Open(host, port, ConnectTimeoutMs)) {
    last_ = Reply{0, "cannot open the data connection"};
    return std::nullopt;
  }
  return data;
}

}  // namespace vanta::ftp
