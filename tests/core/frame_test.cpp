// Frames, frame limiting, the sync mask and the waits.
#include <deque>
#include <functional>

#include "tests/core/engine_fixture.h"
#include "tests/core/sdl_events.h"

namespace vanta::test {
namespace {

// Steps run one per message pass (from the music update hook), so a wait can be fed events
// while it runs.
std::deque<std::function<void()>>& Script() {
  // The deque is static and shared by every test, so each test clears it when it ends to keep
  // leftover steps from running later.
  static std::deque<std::function<void()>> steps;
  return steps;
}

void InstallScriptedPasses() {
  // The step is moved out and popped before it runs, so a step can replace or clear the script
  // without disturbing the function being called.
  core::Modules().frame.MusicUpdate = [] {
    if (Script().empty()) return;
    auto step = std::move(Script().front());
    Script().pop_front();
    step();
  };
}

// Each InputFrame call adds one "frame" line, so this counts the input frames since the log was
// last cleared.
int InputFrames() { return static_cast<int>(LogLines("frame").size()); }

void InstallFrameCounter() {
  core::Modules().frame.InputFrame = [] { CallLog().push_back("frame"); };
}

// Three cameras, 0 to 2, each recording when it is drawn and what the next-wanted flag was.
int currentCamera = -1;
// The four hooks share currentCamera: the pass start resets it to 0, and each pass end logs it and
// then advances it.
void InstallCameras() {
  core::FrameHooks& h = core::Modules().frame;
  h.CameraPassStart = [](int skipTwoD) {
    currentCamera = 0;
    CallLog().push_back("cameras start " + std::to_string(skipTwoD));
  };
  h.CurrentCamera = [] { return currentCamera; };
  h.ObjectUpdateAndDraw = [] { CallLog().push_back("draw camera " + std::to_string(currentCamera)); };
  h.CameraPassEnd = [](int nextWanted) {
    CallLog().push_back("end camera " + std::to_string(currentCamera) + " next " +
                        std::to_string(nextWanted));
    // Returns 0 after cameras 0 and 1 and 1 after camera 2, so each frame in the cases below ends
    // all three cameras.
    return ++currentCamera > 2 ? 1 : 0;
  };
}

class FrameTest : public EngineTest {
 protected:
  void SetUp() override {
    // The extra hooks are installed inside the callback, so they are in place before OpenEngine
    // runs.
    OpenWith(1, [] {
      InstallRecordingModules();
      InstallScriptedPasses();
      InstallFrameCounter();
      InstallCameras();
    });
    // OpenWith clears the log before opening, so this second clear drops the lines that opening
    // the engine added.
    CallLog().clear();
  }
};

// The wait interval is 900 / 60 = 15 ms. A positive rate leaves the minimum interval at 0, so
// frames are waited for, never dropped.
TEST_F(FrameTest, APositiveSyncRateWaitsNineHundredMillisecondsOverTheRate) {
  SetSyncRate(60);
  EXPECT_EQ(core::State().frame.waitInterval, 15u);
  EXPECT_EQ(core::State().frame.minInterval, 0u);
  SyncFrame();
  const std::uint32_t first = core::State().frame.lastSyncTime;
  SyncFrame();
  EXPECT_GE(core::State().frame.lastSyncTime - first, 15u);
  SetSyncRate(0);
  EXPECT_EQ(core::State().frame.waitInterval, 0u);
}

// A negative rate sets a minimum interval of 20 ms instead, and a SyncFrame that comes sooner
// skips its input frame. The 25 ms clock offset puts the next one past that limit.
TEST_F(FrameTest, ANegativeSyncRateDropsFramesThatComeTooSoon) {
  SetSyncRate(-20);
  SyncFrame();
  const int frames = InputFrames();
  SyncFrame();  // well within 20 ms
  EXPECT_EQ(InputFrames(), frames);
  win::SetTimeOffsetForTesting(25);
  SyncFrame();
  EXPECT_EQ(InputFrames(), frames + 1);
  win::SetTimeOffsetForTesting(0);
}

TEST_F(FrameTest, FrameLimitingHoldsAcrossTheClockWrap) {
  SetSyncRate(-20);
  // If the offset is added to the clock, the clock reads 0xFFFFFFEF, 17 ms short of the wrap.
  // Thirty milliseconds later the unsigned difference is still 30, above the 20 ms minimum, so
  // that frame runs.
  win::SetTimeOffsetForTesting(0xFFFFFFFFu - win::TimeGetTime() + 0xFFFFFFF0u);
  SyncFrame();  // just before the wrap
  const int frames = InputFrames();
  win::SetTimeOffsetForTesting(0xFFFFFFFFu - win::TimeGetTime() + 0xFFFFFFF0u + 30u);
  SyncFrame();  // 30 ms later, past the wrap
  EXPECT_EQ(InputFrames(), frames + 1);
  win::SetTimeOffsetForTesting(0);
}

// Bit n of the mask draws camera n, and "next" is bit n+1. With mask 4, camera 1 logs next 1 and
// only camera 2 is drawn. When bit 0 is clear, the scene steps vanish and the pass starts with
// skipTwoD 1.
TEST_F(FrameTest, TheSyncMaskChoosesCamerasAndTheTwoDStep) {
  struct Case {
    std::uint32_t mask;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {0xFFFFFFFFu,
       {"scene end", "scene present", "scene begin", "cameras start 0", "draw camera 0",
        "end camera 0 next 1", "draw camera 1", "end camera 1 next 1", "draw camera 2",
        "end camera 2 next 1"}},
      {1u, {"scene end", "scene present", "scene begin", "cameras start 0", "draw camera 0",
            "end camera 0 next 0", "end camera 1 next 0", "end camera 2 next 0"}},
      {0u, {"cameras start 1", "end camera 0 next 0", "end camera 1 next 0",
            "end camera 2 next 0"}},
      {4u, {"cameras start 1", "end camera 0 next 0", "end camera 1 next 1", "draw camera 2",
            "end camera 2 next 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    SetSyncMask(c.mask);
    CallLog().clear();
    SyncFrame();
    std::vector<std::string> lines;
    for (const auto& line : CallLog())
      if (line != "frame") lines.push_back(line);
    EXPECT_EQ(lines, c.expected);
  }
}

TEST_F(FrameTest, TwoDBelowPresentsAfterTheCameras) {
  // Turning off 2D on top moves the present after the camera drawing, the reverse of the order the
  // mask cases show.
  SetTwoDOnTop(0);
  SetSyncMask(1);
  CallLog().clear();
  SyncFrame();
  const auto lines = CallLog();
  const auto present = std::find(lines.begin(), lines.end(), "scene present");
  const auto camera = std::find(lines.begin(), lines.end(), "draw camera 0");
  ASSERT_NE(present, lines.end());
  EXPECT_LT(camera, present);
}

TEST_F(FrameTest, ManualSyncEndsAndRestartsTheSceneWithoutShowingIt) {
  // In manual mode a message pass runs no scene steps, and SyncFrame ends and begins the scene
  // without presenting it. Sync followed by FastSync then presents once.
  SetManualSync();
  CallLog().clear();
  ProcessMessages();  // no frame in manual mode
  EXPECT_TRUE(LogLines("scene").empty());
  SyncFrame();
  EXPECT_EQ(LogLines("scene"), (std::vector<std::string>{"scene end", "scene begin"}));
  CallLog().clear();
  Sync();
  FastSync();
  EXPECT_EQ(LogLines("scene present").size(), 1u);  // the frame of Sync still hid its scene
}

TEST_F(FrameTest, WaitKeyWithAKeyHeldWaitsForItsReleaseAndANewPress) {
  PushKey(true, SDL_SCANCODE_A, SDLK_a);
  PumpMessages();
  // Holding A reads as 0x41 here and B as 0x42 further down.
  ASSERT_EQ(core::State().window.keyDown, 0x41);
  bool released = false, pressedAgain = false;
  // The empty steps are passes in which nothing changes, so WaitKey must keep waiting. It may
  // return only after the release on the third pass and the new press on the fifth.
  Script() = {[] {}, [] {}, [&] { PushKey(false, SDL_SCANCODE_A, SDLK_a); released = true; },
              [] {}, [&] { PushKey(true, SDL_SCANCODE_B, SDLK_b); pressedAgain = true; }};
  EXPECT_EQ(WaitKey(), 0);
  EXPECT_TRUE(released);
  EXPECT_TRUE(pressedAgain);
  EXPECT_EQ(core::State().window.keyDown, 0x42);
  Script().clear();
}

TEST_F(FrameTest, AQuickPressAndReleaseWithinOnePassEndTheWaits) {
  Script() = {[] {}, [] {
                // Both events go out in one step, so a single pass sees the press and the release
                // together. The wait still ends, and keyDown reads 0 afterwards.
                PushKey(true, SDL_SCANCODE_SPACE, SDLK_SPACE);
                PushKey(false, SDL_SCANCODE_SPACE, SDLK_SPACE);
              }};
  EXPECT_EQ(WaitKey(), 0);
  EXPECT_EQ(core::State().window.keyDown, 0);
  Script() = {[] {}, [] {
                PushMouseButton(true, SDL_BUTTON_LEFT, 1, 1);
                PushMouseButton(false, SDL_BUTTON_LEFT, 1, 1);
              }};
  EXPECT_EQ(WaitMouse(), 0);
  EXPECT_EQ(GetCoreData()->MouseButtons, 0);
  Script().clear();
}

TEST_F(FrameTest, WaitsEndWhenQuitIsSeen) {
  // Once the close event is seen, both waits return 1, and WaitMilliseconds returns early even
  // when asked for a minute.
  Script() = {[] {}, [] { PushWindowEvent(SDL_WINDOWEVENT_CLOSE); }};
  EXPECT_EQ(WaitMouse(), 1);
  EXPECT_EQ(WaitKey(), 1);
  const std::uint32_t start = Timer();
  WaitMilliseconds(60000);  // returns at once
  EXPECT_LT(Timer() - start, 1000u);
  Script().clear();
}

TEST_F(FrameTest, WaitMousePressAndTimedWaits) {
  Script() = {[] {}, [] { PushMouseButton(true, SDL_BUTTON_RIGHT, 1, 1); }};
  EXPECT_EQ(WaitMouse(), 0);
  EXPECT_EQ(GetCoreData()->MouseButtons, 2);

  CallLog().clear();
  // A zero wait still runs exactly one message pass, which the single input frame shows.
  WaitMilliseconds(0);
  EXPECT_EQ(InputFrames(), 1);  // exactly one message pass
  const std::uint32_t start = Timer();
  WaitMilliseconds(50);
  EXPECT_GE(Timer() - start, 50u);
  Script().clear();
}

TEST_F(FrameTest, StepOrProcessTakesAStepWhenTheHostAsks) {
  // A step state of 1 means the host asks for a step. StepOrProcess then stores its argument there
  // and returns 1. With the state at 5, the next call processes messages, returns 0 and leaves the
  // state alone.
  std::int32_t step = 1;
  SetStepStateAddress(&step);
  EXPECT_EQ(StepOrProcess(5), 1);
  EXPECT_EQ(step, 5);
  EXPECT_EQ(StepOrProcess(7), 0);  // not 1 any more: a message pass
  EXPECT_EQ(step, 5);
  SetStepStateAddress(nullptr);
}

}  // namespace
}  // namespace vanta::test
