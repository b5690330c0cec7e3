// VANTA_GLSL_DUMP: each generated program's shaders are written once to the folder it names, as
// <hash>.vert and <hash>.frag opening with the program's key; drawing again with the same state
// writes nothing new, another state another pair.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {
namespace {

namespace fs = std::filesystem;

class GlslDumpTest : public RenderTest {
 protected:
  void SetUp() override {
    // Read once per process, when the first program is made: before the device exists.
    folder = fs::temp_directory_path() / ("vanta-glsl-" + std::to_string(::getpid()));
    ASSERT_EQ(setenv("VANTA_GLSL_DUMP", folder.c_str(), 1), 0);
    RenderTest::SetUp();
  }
  void TearDown() override {
    RenderTest::TearDown();
    fs::remove_all(folder);
  }

  std::set<std::string> Files() const {
    std::set<std::string> names;
    if (fs::exists(folder))
      for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  fs::path folder;
};

TEST_F(GlslDumpTest, EachProgramIsWrittenOnceAsReadableShaders) {
  FillScreen(0xFF00FF00);
  FillScreen(0xFF0000FF);
  device->Flush();
  const std::set<std::string> first = Files();
  ASSERT_EQ(first.size(), 2u);
  for (const std::string& name : first) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(name.ends_with(".vert") || name.ends_with(".frag"));
    std::ifstream file(folder / name);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(text.rfind("// program key ", 0), 0u);
    EXPECT_NE(text.find("#version 330 core"), std::string::npos);
    EXPECT_NE(text.find("void main()"), std::string::npos);
  }

  Set(gpu::rs::AlphaTestEnable, 1);
  Set(gpu::rs::AlphaFunc, gpu::cmp::Greater);
  FillScreen(0xFF0000FF);
  device->Flush();
  EXPECT_EQ(Files().size(), 4u);
}

}  // namespace
}  // namespace vanta::test
