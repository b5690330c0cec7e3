// A host and joiners in separate processes on 127.0.0.1: finding each other, numbering players,
// exchanging every message type both ways, players leaving, and the host ending the game.
#include <cstring>

#include "tests/multiplayer/session_fixture.h"

namespace vanta::test {
namespace {

std::uint32_t BitsOf(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  return bits;
}

float FloatOf(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

TEST_F(SessionTest, JoinerAndHostExchangeEveryTypeBothWaysUntilTheHostEnds) {
  Host(0);
  auto joiner = Peer({"echo", address, "visitor"});
  ASSERT_EQ(joiner->WaitForLine("in session", 10000, Service), "in session");
  EXPECT_EQ(joiner->WaitForLine("session ", 0), "session arena (1/8)");
  // The joiner lists the host's player, the server player, and its own.
  EXPECT_EQ(joiner->WaitForLine("player hoster", 1000), "player hoster 1 0 1");
  EXPECT_EQ(joiner->WaitForLine("player visitor", 1000), "player visitor 2 1 0");
  const int visitor = NextCreated();
  ASSERT_EQ(visitor, 1);
  EXPECT_EQ(ListedPlayers(), (std::vector<std::string>{"hoster 2 1 1", "visitor 1 0 0"}));

  // Integers and floats, bit for bit (a NaN with a payload, negative zero, the smallest
  // denormal), each echoed back by the joiner.
  for (int value : {123456789, -5, 0}) {
    SendNetMessageInteger(visitor, value, 1);
    EXPECT_EQ(joiner->WaitForLine("integer", 5000, Service), "integer " + std::to_string(value));
    ASSERT_TRUE(NextMessage());
    EXPECT_EQ(NetMessageType(), 1);
    EXPECT_EQ(NetMessageInteger(), value);
    EXPECT_EQ(NetMessagePlayerFrom(), visitor);
    EXPECT_EQ(NetMessagePlayerTo(), 2);
  }
  for (std::uint32_t bits : {0x7FC12345u, 0x80000000u, 0x00000001u, 0x3F800000u}) {
    SendNetMessageFloat(visitor, FloatOf(bits), 1);
    char expected[32];
    std::snprintf(expected, sizeof expected, "float %08x", bits);
    EXPECT_EQ(joiner->WaitForLine("float", 5000, Service), expected);
    ASSERT_TRUE(NextMessage());
    EXPECT_EQ(NetMessageType(), 2);
    EXPECT_EQ(BitsOf(NetMessageFloat()), bits);
  }
  for (const char* text : {"hello, world", ""}) {
    SendNetMessageString(visitor, text, 1);
    EXPECT_EQ(joiner->WaitForLine("string", 5000, Service), std::string("string ") + text);
    ASSERT_TRUE(NextMessage());
    char* received = NetMessageString(nullptr);
    EXPECT_STREQ(received, text);
    core::Free(received);
  }

  // Memory blocks: 100,000 bytes, and one larger than a packet part, split and put together.
  for (std::int32_t size : {100000, 3 * 1024 * 1024 + 7}) {
    PatternBlock(1, size, static_cast<std::uint32_t>(size));
    const std::string digest = Digest(1);
    SendNetMessageMemoryBlock(visitor, 1, 1);
    EXPECT_EQ(joiner->WaitForLine("block", 10000, Service), "block " + digest);
    ASSERT_TRUE(NextMessage(10000));
    EXPECT_EQ(NetMessageType(), 4);
    NetMessageMemoryBlock(2);
    EXPECT_EQ(Digest(2), digest);
    DeleteMemoryBlock(1);
    DeleteMemoryBlock(2);
  }
  EXPECT_EQ(slot, 0);

  // Media arrive as the same resource: their blocks on both sides are equal. A 16 x 8 picture
  // of 32-bit pixels, and a second of 16-bit stereo sound at 22,050 samples per second.
  PatternBlock(3, 12 + 16 * 8 * 4, 7);
  const std::int32_t pixelHeader[3] = {16, 8, 32};
  std::memcpy(reinterpret_cast<void*>(MemoryBlockPointer(3)), pixelHeader, sizeof pixelHeader);
  PatternBlock(4, 28 + 22050 * 4, 9);
  const std::int32_t soundHeader[7] = {1, 2, 22050, 22050 * 4, 4, 16, 0};
  std::memcpy(reinterpret_cast<void*>(MemoryBlockPointer(4)), soundHeader, sizeof soundHeader);
  struct Medium {
    const char* name;
    int type, sourceBlock;
    void (*fromBlock)(int id, int block);
    void (*toBlock)(int block, int id);
    void (*send)(int player, int id, int guarantee);
    void (*receive)(int id);
  };
  const Medium media[] = {
      {"image", 5, 3, MakeImageFromMemoryBlock, MakeMemoryBlockFromImage, SendNetMessageImage,
       NetMessageImage},
      {"bitmap", 6, 3, MakeBitmapFromMemoryBlock, MakeMemoryBlockFromBitmap, SendNetMessageBitmap,
       NetMessageBitmap},
      {"sound", 7, 4, MakeSoundFromMemoryBlock, MakeMemoryBlockFromSound, SendNetMessageSound,
       NetMessageSound},
  };
  for (const Medium& m : media) {
    SCOPED_TRACE(m.name);
    m.fromBlock(1, m.sourceBlock);
    m.toBlock(5, 1);
    const std::string digest = Digest(5);
    m.send(visitor, 1, 1);
    EXPECT_EQ(joiner->WaitForLine(m.name, 10000, Service), m.name + (" " + digest));
    ASSERT_TRUE(NextMessage());
    EXPECT_EQ(NetMessageType(), m.type);
    m.receive(2);
    m.toBlock(6, 2);
    EXPECT_EQ(Digest(6), digest);
  }
  EXPECT_EQ(slot, 0);

  // The host ends the game: the joiner sees it lost within a few seconds.
  FreeNetGame();
  EXPECT_EQ(joiner->WaitForLine("lost", 5000), "lost");
  EXPECT_EQ(joiner->Wait(5000), 0);
}

}  // namespace
}  // namespace vanta::test
