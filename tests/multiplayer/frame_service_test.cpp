// A host whose program only runs frames: the frames alone answer discovery, admit joiners, keep
// the connections alive and notice a member that vanished.
#include <chrono>

#include "tests/multiplayer/session_fixture.h"

namespace vanta::test {
namespace {

using Clock = std::chrono::steady_clock;

TEST_F(SessionTest, AHostThatOnlyRunsFramesAdmitsKeepsAndDropsMembers) {
  auto host = Peer({"frames", address, "arena", "0"});
  ASSERT_EQ(host->WaitForLine("in session", 10000), "in session");
  auto doomed = Peer({"echo", address, "doomed"});
  ASSERT_EQ(doomed->WaitForLine("in session", 10000), "in session");

  SetNetConnection(1, address.c_str());
  JoinNetGame(1, "visitor");
  ASSERT_EQ(NetGameExists(), 1);
  const auto joined = Clock::now();
  EXPECT_EQ(ListedPlayers(),
            (std::vector<std::string>{"hoster 1 0 1", "doomed 2 0 0", "visitor 3 1 0"}));
  doomed->Kill();  // gone without a word: only the host's time-out can notice

  // The host drops the silent member and tells this program; this program stays in the session
  // longer than a peer that hears nothing waits.
  EXPECT_EQ(NextDestroyed(8000), 2);
  while (Clock::now() - joined < std::chrono::seconds(5)) {
    Service();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(NetGameLost(), 0);
  EXPECT_EQ(NetGameExists(), 1);
  EXPECT_EQ(ListedPlayers(), (std::vector<std::string>{"hoster 1 0 1", "visitor 3 1 0"}));
  EXPECT_EQ(slot, 0);
}

}  // namespace
}  // namespace vanta::test
