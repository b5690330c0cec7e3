// User messages: split into parts, relayed by the host to the programs they are for, and put
// together again by the receivers.
#include <enet/enet.h>

#include <algorithm>
#include <cstring>

#include "platform/net/session.h"

namespace vanta::net {

using namespace protocol;

// True when a message addressed to `to` is delivered here. 0 addresses every player, so each
// program keeps it. Any other id must be a known player owned by this program (self_); an unknown
// id gives false.
bool Session::ForThisProgram(std::uint32_t to) const {
  if (to == 0) return true;
  const auto it = players_.find(to);
  return it != players_.end() && it->second.owner == self_;
}

// The members a message from `senderMember` is passed on to by the host.
std::vector<std::uint32_t> Session::RelayTargets(std::uint32_t senderMember, std::uint32_t from,
                                                 std::uint32_t to) const {
  std::vector<std::uint32_t> targets;
  // A broadcast goes to every member that has a peer, leaving out this program and the member it
  // arrived from, so nothing is echoed back to its source.
  if (to == 0) {
    if (mode_ == 2 && senderMember != self_) return targets;  // a client reaches the host only
    for (const auto& [id, member] : members_)
      if (member.peer && id != self_ && id != senderMember) targets.push_back(id);
    return targets;
  }
  // A direct message goes only to the owner of `to`, which must be a known player. Nothing is
  // added when this program owns it, when the owner is the sender, or when the owner has no peer.
  const std::uint32_t owner = players_.at(to).owner;
  const auto it = members_.find(owner);
  if (owner != self_ && owner != senderMember && it != members_.end() && it->second.peer)
    targets.push_back(owner);
  return targets;
}

// Silently drops the message in these cases: the session is lost, the message is empty or over
// MaxMessageBytes, `from` is not a player of this program, or `to` is not visible to it. A target
// this program owns gets the message at once, without the network.
void Session::Send(std::uint32_t from, std::uint32_t to, std::span<const std::uint8_t> message,
                   bool guaranteed) {
  const auto sender = players_.find(from);
  if (lost_ || message.empty() || message.size() > MaxMessageBytes || sender == players_.end() ||
      sender->second.owner != self_ || (to != 0 && !Visible(self_, to)))
    return;
  if (to != 0 && players_.at(to).owner == self_)
    return Deliver(from, to, std::vector<std::uint8_t>(message.begin(), message.end()));
  std::vector<ENetPeer*> peers;
  // The host sends straight to the members that must see the message; any other program hands
  // everything to the host, which relays it.
  if (hosting_) {
    for (std::uint32_t member : RelayTargets(self_, from, to)) peers.push_back(members_.at(member).peer);
  } else if (hostPeer_) {
    peers.push_back(hostPeer_);
  }
  if (peers.empty()) return;
  // Only what fits one packet can travel unreliably; a longer message needs all of its parts.
  if (message.size() > MaxPartBytes) guaranteed = true;
  const std::uint8_t channel = guaranteed ? 0 : 1;
  const std::uint32_t flags = guaranteed ? ENET_PACKET_FLAG_RELIABLE : 0;
  // Example with MaxPartBytes at 1,048,576: a 2,621,440-byte message goes as a UserFirst of
  // 1,048,576 bytes behind a 13-byte header, then UserMore parts of 1,048,576 and 524,288 bytes
  // behind 5-byte headers.
  for (std::size_t offset = 0; offset < message.size();) {
    const std::size_t part = std::min(MaxPartBytes, message.size() - offset);
    const std::size_t header = offset == 0 ? UserFirstHeaderBytes : UserMoreHeaderBytes;
    ENetPacket* packet = enet_packet_create(nullptr, header + part, flags);
    if (!packet) return;
    if (offset == 0)
      WriteUserFirstHeader(packet->data, from, to, static_cast<std::uint32_t>(message.size()));
    else
      WriteUserMoreHeader(packet->data, from);
    std::memcpy(packet->data + header, message.data() + offset, part);
    // One packet is shared by every peer, and ENet counts a reference for each queued send. A
    // packet that no peer accepted still has a count of 0 and is destroyed here so it does not
    // leak.
    for (ENetPeer* peer : peers) enet_peer_send(peer, channel, packet);
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
    offset += part;
  }
  // Flushing puts the queued parts on the wire now rather than at the next service of the host.
  enet_host_flush(host_);
}

// Forwards a received packet unchanged, on channel 0 if it arrived reliable and channel 1
// otherwise, to each listed member that still has a peer. Members gone since the list was built
// are skipped.
void Session::Relay(ENetPacket* packet, const std::vector<std::uint32_t>& members) {
  const std::uint8_t channel = (packet->flags & ENET_PACKET_FLAG_RELIABLE) ? 0 : 1;
  bool sent = false;
  for (std::uint32_t id : members) {
    const auto it = members_.find(id);
    if (it != members_.end() && it->second.peer)
      sent |= enet_peer_send(it->second.peer, channel, packet) == 0;
  }
  // enet_peer_send returns 0 when it queues the packet, so a flush happens only if at least one
  // peer took it.
  if (sent) enet_host_flush(host_);
}

// The sender must be a player of the member it came through (for a joiner: not one of its
// own), and the receiver one that sender may reach.
void Session::OnUserFirst(std::uint32_t member, ENetPacket* packet, const UserFirst& first,
                          bool reliable) {
  const auto sender = players_.find(first.from);
  if (sender == players_.end() || (hosting_ ? sender->second.owner != member
                                            : sender->second.owner == self_))
    return;
  // Visibility is judged for the member the packet came through, not for this program.
  if (first.to != 0 && !Visible(member, first.to)) return;
  const bool complete = first.part.size() == first.total;
  // Only the reliable channel keeps parts in order, so an unreliable first part is accepted only
  // when it already holds the whole message.
  if (!reliable && !complete) return;
  if (reliable) DropStream(first.from);  // a new message ends one left unfinished
  std::vector<std::uint32_t> relayTo;
  // Only the host relays; other programs pass an empty list, which makes Relay do nothing.
  if (hosting_) relayTo = RelayTargets(member, first.from, first.to);
  // Forwarding happens before the local decision, so members further on get the message whether or
  // not this program keeps it.
  Relay(packet, relayTo);
  const bool keep = ForThisProgram(first.to);
  if (complete) {
    if (keep) Deliver(first.from, first.to, std::vector<std::uint8_t>(first.part.begin(), first.part.end()));
    return;
  }
  // The stream stores relayTo so later parts follow the first to the same members. Bytes are held
  // only when the message is for this program and fits under MaxHeldBytes; otherwise only
  // `received` is counted.
  Stream stream{first.to, first.total, static_cast<std::uint32_t>(first.part.size()),
                keep && heldBytes_ + first.part.size() <= MaxHeldBytes, std::move(relayTo), {}};
  if (stream.keep) {
    stream.bytes.assign(first.part.begin(), first.part.end());
    heldBytes_ += stream.bytes.size();
  }
  streams_[first.from] = std::move(stream);
}

void Session::OnUserMore(std::uint32_t member, ENetPacket* packet, const UserMore& more) {
  const auto it = streams_.find(more.from);
  const auto sender = players_.find(more.from);
  if (it == streams_.end() || sender == players_.end() ||
      (hosting_ && sender->second.owner != member))
    return;
  Stream& stream = it->second;
  // A part longer than what is still missing ends the stream. For example, with total 10 and
  // received 8, a 3-byte part exceeds the 2 remaining and drops it. This keeps received at or
  // below total.
  if (more.part.size() > stream.total - stream.received) return DropStream(more.from);
  Relay(packet, stream.relayTo);
  stream.received += static_cast<std::uint32_t>(more.part.size());
  // When the budget runs out partway through, the held bytes are released. The stream keeps
  // counting, so it still reaches total and is erased on its last part.
  if (stream.keep && heldBytes_ + more.part.size() > MaxHeldBytes) {
    heldBytes_ -= stream.bytes.size();  // too much held: this message is dropped
    stream.bytes = {};
    stream.keep = false;
  }
  if (stream.keep) {
    stream.bytes.insert(stream.bytes.end(), more.part.begin(), more.part.end());
    heldBytes_ += more.part.size();
  }
  if (stream.received < stream.total) return;
  // heldBytes_ is reduced before Deliver so that Deliver's budget check does not count this
  // message's bytes twice.
  if (stream.keep) {
    heldBytes_ -= stream.bytes.size();
    Deliver(more.from, stream.to, std::move(stream.bytes));
  }
  streams_.erase(it);
}

// Queues a Message event unless adding these bytes would take heldBytes_ past MaxHeldBytes; in
// that case the message is silently dropped.
void Session::Deliver(std::uint32_t from, std::uint32_t to, std::vector<std::uint8_t> bytes) {
  if (heldBytes_ + bytes.size() > MaxHeldBytes) return;
  Push(SessionEvent{SessionEvent::Kind::Message, from, to, std::move(bytes), 0});
}

// Ends the stream of `from` and returns its held bytes to the budget. A stream that was not kept
// holds no bytes, so nothing is subtracted; an unknown sender is a no-op.
void Session::DropStream(std::uint32_t from) {
  const auto it = streams_.find(from);
  if (it == streams_.end()) return;
  heldBytes_ -= it->second.bytes.size();
  streams_.erase(it);
}

}  // namespace vanta::net
