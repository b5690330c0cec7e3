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

  // Media arrive as the same resource: their blocks on both sides are equal.
  PatternBlock(3, 12 + 16 * 8 * 4, 7);
  auto* header = reinterpret_cast<std::int32_t*>(MemoryBlockPointer(3));
  header[0] = 16, header[1] = 8, header[2] = 32;
  MakeImageFromMemoryBlock(1, 3);
  MakeMemoryBlockFromImage(4, 1);
  const std::string image = Digest(4);
  SendNetMessageImage(visitor, 1, 1);
  EXPECT_EQ(joiner->WaitForLine("image", 10000, Service), "image " + image);
  ASSERT_TRUE(NextMessage());
  EXPECT_EQ(NetMessageType(), 5);
  NetMessageImage(2);
  MakeMemoryBlockFromImage(5, 2);
  EXPECT_EQ(Digest(5), image);

  MakeBitmapFromMemoryBlock(1, 3);
  MakeMemoryBlockFromBitmap(4, 1);
  const std::string bitmap = Digest(4);
  SendNetMessageBitmap(visitor, 1, 1);
  EXPECT_EQ(joiner->WaitForLine("bitmap", 10000, Service), "bitmap " + bitmap);
  ASSERT_TRUE(NextMessage());
  EXPECT_EQ(NetMessageType(), 6);
  NetMessageBitmap(2);
  MakeMemoryBlockFromBitmap(5, 2);
  EXPECT_EQ(Digest(5), bitmap);

  // A second of 16-bit stereo sound at 22,050 samples per second.
  PatternBlock(6, 28 + 22050 * 4, 9);
  auto* format = reinterpret_cast<std::int32_t*>(MemoryBlockPointer(6));
  const std::int32_t soundHeader[7] = {1, 2, 22050, 22050 * 4, 4, 16, 0};
  std::memcpy(format, soundHeader, sizeof soundHeader);
  MakeSoundFromMemoryBlock(1, 6);
  MakeMemoryBlockFromSound(4, 1);
  const std::string sound = Digest(4);
  SendNetMessageSound(visitor, 1, 1);
  EXPECT_EQ(joiner->WaitForLine("sound", 10000, Service), "sound " + sound);
  ASSERT_TRUE(NextMessage());
  EXPECT_EQ(NetMessageType(), 7);
  NetMessageSound(2);
  MakeMemoryBlockFromSound(5, 2);
  EXPECT_EQ(Digest(5), sound);
  EXPECT_EQ(slot, 0);

  // The host ends the game: the joiner sees it lost within a few seconds.
  FreeNetGame();
  EXPECT_EQ(joiner->WaitForLine("lost", 5000), "lost");
  EXPECT_EQ(joiner->Wait(5000), 0);
}

}  // namespace
}  // namespace vanta::test
