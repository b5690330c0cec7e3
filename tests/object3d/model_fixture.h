// The base of the suites that load model files: the engine open, a camera at the origin looking
// down +z with a 90-degree view, and objects drawn through the display's device as the module
// holds them (each limb's mesh with its world matrix and its stage-0 texture, unlit), read back
// from the back buffer. Models come from Debian's data packages (assimp-testmodels).
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/display/services.h"
#include "engine/object3d/animate.h"
#include "engine/object3d/index_access.h"
#include "engine/object3d/object_state.h"
#include "engine/shared/maths/maths.h"
#include "tests/core/open_engine_test.h"
#include "tests/gpu_render/render_fixture.h"

namespace vanta::test {

inline const std::string kModels = "/usr/share/assimp/models/";

// What an independent reader (assimp's command-line tool) counts in a model file (the first line
// of its report naming `field`): -1 when the count is not in its report.
inline int AssimpCount(const std::string& path, const std::string& field) {
  const std::string command = "assimp info '" + path + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  int count = -1;
  char line[512];
  while (std::fgets(line, sizeof line, pipe))
    if (count < 0 && std::string(line).rfind(field + ":", 0) == 0)
      count = std::atoi(line + field.size() + 1);
  pclose(pipe);
  return count;
}

class ModelTest : public OpenEngineTest {
 protected:
  static constexpr int kWidth = 640, kHeight = 480;
  gpu::Device* device = nullptr;

  void SetUp() override {
    OpenEngineTest::SetUp();
    if (HasFatalFailure()) return;
    device = display::GetDevice();
    ASSERT_NE(device, nullptr);
    const maths::Matrix projection =
        maths::PerspectiveFovLH(3.1415927f / 2, float(kWidth) / kHeight, 0.1f, 10000);
    device->SetTransform(gpu::ts::View, gpu::Matrix{});
    device->SetTransform(gpu::ts::Projection, ToDevice(projection));
    device->SetRenderState(gpu::rs::Lighting, 0);
    device->SetRenderState(gpu::rs::ZEnable, 1);
  }

  std::int32_t Error() {
    const std::int32_t number = slot;
    slot = 0;
    return number;
  }

  static gpu::Matrix ToDevice(const maths::Matrix& m) {
    gpu::Matrix out;
    std::copy(&m.m[0][0], &m.m[0][0] + 16, &out.m[0][0]);
    return out;
  }

  // Places the object so that its bounding sphere fills most of the view.
  static void Centre(int id) {
    const object3d::Object3D& o = *object3d::ObjectAt(id);
    PositionObject(id, -o.boxCentre.x, -o.boxCentre.y, -o.boxCentre.z + 1.6f * o.baseRadius);
  }

  // Clears to black and draws every mesh of the object as it holds it.
  void Draw(int id, std::uint32_t cull = gpu::cull::CCW) {
    device->Clear(0, nullptr, gpu::clear::Target | gpu::clear::ZBuffer, 0xFF000000u, 1, 0);
    device->SetRenderState(gpu::rs::CullMode, cull);
    for (const object3d::Frame* frame : object3d::ObjectAt(id)->frameList) {
      if (!frame->mesh) continue;
      const object3d::Mesh& mesh = *frame->mesh;
      gpu::BaseTexture* texture = mesh.textures.empty() ? nullptr : mesh.textures[0].texture.get();
      device->SetTexture(0, texture);
      device->SetTextureStageState(0, gpu::tss::ColorOp,
                                   texture ? gpu::top::SelectArg1 : gpu::top::SelectArg2);
      device->SetTextureStageState(0, gpu::tss::ColorArg1, gpu::ta::Texture);
      device->SetTextureStageState(0, gpu::tss::ColorArg2, gpu::ta::Diffuse);
      device->SetFVF(mesh.vertexFormat);
      device->SetTransform(gpu::ts::World(0), ToDevice(frame->worldMatrix));
      const auto type = static_cast<gpu::PrimitiveType>(mesh.primitiveType);
      const auto primitives = static_cast<std::uint32_t>(mesh.drawPrimitiveCount);
      if (mesh.indexCount > 0) {
        const bool wide = object3d::HasWideIndices(mesh);
        ASSERT_EQ(device->DrawIndexedPrimitiveUP(
                      type, 0, static_cast<std::uint32_t>(mesh.vertexCount), primitives,
                      wide ? static_cast<const void*>(mesh.wideIndices.data()) : mesh.indices.data(),
                      wide ? gpu::format::INDEX32 : gpu::format::INDEX16, mesh.vertices.data(),
                      mesh.vertexStride),
                  gpu::Result::Ok);
      } else {
        ASSERT_EQ(
            device->DrawPrimitiveUP(type, primitives, mesh.vertices.data(), mesh.vertexStride),
            gpu::Result::Ok);
      }
    }
    device->SetTexture(0, nullptr);
  }

  std::vector<std::uint32_t> Pixels() {
    gpu::Surface* surface = nullptr;
    std::vector<std::uint32_t> words(std::size_t(kWidth) * kHeight);
    if (!gpu::Succeeded(device->GetBackBuffer(surface))) return words;
    gpu::LockedRect locked;
    if (gpu::Succeeded(surface->LockRect(locked, nullptr, gpu::lock::ReadOnly))) {
      for (int y = 0; y < kHeight; ++y)
        std::memcpy(&words[std::size_t(y) * kWidth],
                    static_cast<const std::uint8_t*>(locked.bits) + std::size_t(y) * locked.pitch,
                    std::size_t(kWidth) * 4);
      surface->UnlockRect();
    }
    surface->Release();
    for (std::uint32_t& w : words) w |= 0xFF000000u;
    return words;
  }

  // Pixels the object covers (not the black background), and how many colours they show.
  struct Picture {
    int covered = 0;
    std::size_t colours = 0;
    std::vector<std::uint32_t> pixels;
  };
  Picture Look() {
    Picture p;
    p.pixels = Pixels();
    std::set<std::uint32_t> seen;
    for (std::uint32_t w : p.pixels)
      if (w != 0xFF000000u) {
        ++p.covered;
        seen.insert(w);
      }
    p.colours = seen.size();
    return p;
  }

  // Triangles of every limb's mesh, read through the vertex-data commands.
  static int Triangles(int id) {
    int triangles = 0;
    for (int limb = 0; limb < ObjectLimbCount(id); ++limb) {
      LockVertexDataForLimb(id, limb);
      triangles += (VertexDataIndexCount() ? VertexDataIndexCount() : VertexDataVertexCount()) / 3;
      UnlockVertexData();
    }
    return triangles;
  }

  // Each file loads, with as many triangles as assimp's reader counts (and, when `limbs`, one
  // limb per mesh it counts).
  void ExpectCountsOfAnIndependentReader(const std::string& folder,
                                         std::initializer_list<const char*> files,
                                         bool limbs = false) {
    int id = 1;
    for (const char* file : files) {
      SCOPED_TRACE(file);
      LoadObject((folder + file).c_str(), id);
      ASSERT_EQ(Error(), 0);
      EXPECT_EQ(Triangles(id), AssimpCount(folder + file, "Faces"));
      if (limbs) {
        EXPECT_EQ(ObjectLimbCount(id), AssimpCount(folder + file, "Meshes"));
      }
      ++id;
    }
  }

  static std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The first `keep` bytes of `bytes`.
  static std::vector<char> Cut(const std::vector<char>& bytes, std::size_t keep) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(keep, bytes.size()))};
  }

  // A file a load must refuse: its name (the extension picks the reader), its bytes, and the
  // error the load raises.
  struct BrokenFile {
    std::string name;
    std::vector<char> bytes;
    int error = 7018;
  };
  // Writes each file into the temporary folder `folder` and loads it: each raises its error and
  // makes no object.
  void ExpectLoadsFail(const std::string& folder, const std::vector<BrokenFile>& files) {
    const std::string dir = ::testing::TempDir() + folder;
    std::filesystem::create_directories(dir);
    for (const BrokenFile& file : files) {
      SCOPED_TRACE(file.name);
      const std::string path = dir + "/" + file.name;
      std::ofstream(path, std::ios::binary)
          .write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
      LoadObject(path.c_str(), 1);
      EXPECT_EQ(Error(), file.error);
      EXPECT_EQ(ObjectExist(1), 0);
    }
  }

  static int Differing(const Picture& a, const Picture& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
    return count;
  }
};

}  // namespace vanta::test
