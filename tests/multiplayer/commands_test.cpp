// The commands' own checks, in one program: error numbers, limits and the connection list.
#include "tests/multiplayer/session_fixture.h"

namespace vanta::test {
namespace {

TEST_F(SessionTest, CommandsRaiseTheirNumbersAndAcceptTheirLimits) {
  ListNetConnections();
  ASSERT_EQ(ResultListQuantity(), 1);
  // The text is released with core::Free once it has been compared.
  char* name = ResultListText(nullptr, 1);
  EXPECT_STREQ(name, "UDP/IP (ENet)");
  core::Free(name);

  struct Case {
    const char* what;
    std::function<void()> command;
    int error;
  };
  // These cases accept connections 1 to 64, maximums 2 to 255 and players 1 to 256. Each case must
  // raise its number and leave no game.
  const Case cases[] = {
      {"connection 0", [] { SetNetConnection(0, ""); }, 8510},
      {"connection 65", [] { SetNetConnection(65, ""); }, 8510},
      {"empty game name", [] { CreateNetGame("", "p", 4, 0); }, 8509},
      {"empty player name", [] { CreateNetGame("g", "", 4, 0); }, 8508},
      {"maximum 1", [] { CreateNetGame("g", "p", 1, 0); }, 8507},
      {"maximum 256", [] { CreateNetGame("g", "p", 256, 0); }, 8507},
      {"no player name", [] { JoinNetGame(1, nullptr); }, 8508},
      {"session 0", [] { JoinNetGame(0, "p"); }, 8511},
      {"empty joiner name", [] { JoinNetGame(1, ""); }, 8508},
      {"player 0", [] { FreeNetPlayer(0); }, 8512},
      {"player 257", [] { FreeNetPlayer(257); }, 8512},
  };
  for (const Case& c : cases) {
    slot = 0;
    c.command();
    EXPECT_EQ(slot, c.error) << c.what;
    EXPECT_EQ(NetGameExists(), 0) << c.what;
  }

  // Without a session nothing is sent and nothing raised.
  slot = 0;
  // Player 256 lies inside the range, and with no session open none of these three calls raises
  // anything.
  SendNetMessageInteger(0, 1);
  SendNetMessageMemoryBlock(0, 300);
  FreeNetPlayer(256);
  EXPECT_EQ(slot, 0);

  for (int maximum : {2, 255}) {
    // A game is made at each end of the accepted range and freed before the next one.
    SetNetConnection(1, address.c_str());
    CreateNetGame("g", "p", maximum, 0);
    EXPECT_EQ(NetGameExists(), 1) << maximum;
    FreeNetGame();
  }

  Host(0);
  MakeMemoryBlock(1, 10);
  SendNetMessageMemoryBlock(0, 256, 1);
  // Block 256 raises 5101. Slot is not reset before the next call, whose 5103 for the missing
  // block 2 replaces it.
  EXPECT_EQ(slot, 5101);
  SendNetMessageMemoryBlock(0, 2, 1);
  EXPECT_EQ(slot, 5103);
  slot = 0;
  SendNetMessageImage(0, 9, 1);
  EXPECT_EQ(slot, 502);
  // The failed sends leave the player list exactly as hosting made it.
  EXPECT_EQ(ListedPlayers(), std::vector<std::string>{"hoster 1 1 1"});
}

}  // namespace
}  // namespace vanta::test
