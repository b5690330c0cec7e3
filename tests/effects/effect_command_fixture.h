// The effect commands with the modules wired: objects drawn through the mesh shading calls the
// object renderer makes, on the render suite's device, read back as pixels; files written to a
// folder of the test's own.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/module_table.h"
#include "engine/object3d/effects/mesh_shading.h"
#include "engine/object3d/object_state.h"
#include "engine/shared/maths/maths.h"
#include "tests/gpu_render/render_fixture.h"
#include "vanta/vanta.h"

namespace vanta::test {

// Both types are read as 16 contiguous floats starting at m[0][0], so the element order carries
// over unchanged.
inline gpu::Matrix ToDevice(const maths::Matrix& m) {
  gpu::Matrix out;
  std::copy(&m.m[0][0], &m.m[0][0] + 16, &out.m[0][0]);
  return out;
}

class EffectCommandTest : public RenderTest {
 protected:
  // SetErrorSlot makes the engine write error numbers here. Error() reads the slot and zeroes it,
  // so each check sees only errors since the previous one.
  std::int32_t slot = 0;
  std::filesystem::path folder;

  void SetUp() override {
    RenderTest::SetUp();
    if (HasFatalFailure()) return;
    WireModules();
    SetErrorSlot(&slot);
    // Object commands then draw on the render suite's device. The view is identity, and the
    // projection has a 90 degree field of view, the target's aspect, near plane 1 and far plane
    // 100.
    object3d::State().device = device;
    device->SetTransform(gpu::ts::View, gpu::Matrix{});
    device->SetTransform(gpu::ts::Projection,
                         ToDevice(maths::PerspectiveFovLH(3.1415927f / 2, float(kWidth) / kHeight, 1, 100)));
    // The process id keeps the folders of concurrent test runs apart.
    folder = std::filesystem::temp_directory_path() / ("vanta-effects-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // The Basic3D module's destructor, when one is set, runs before the folder is removed and
    // before RenderTest::TearDown.
    if (auto destructor = core::Modules()[ModuleId::Basic3D].Destructor) destructor();
    std::filesystem::remove_all(folder);
    RenderTest::TearDown();
  }
  std::int32_t Error() {
    const std::int32_t number = slot;
    slot = 0;
    return number;
  }
  // Returns the full path, ready to hand to a load command.
  std::string Write(const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  static std::string Data(const std::string& name) { return std::string(VANTA_TEST_DATA) + "/effects/" + name; }

  // Every mesh of the object, as the renderer draws it.
  // Object 1, a box of side 2 at z 5 whose front face spans columns 26 ... 38 and rows
  // 18 ... 30, drawn with effect `effectId`.
  void DrawBoxWithEffect(int effectId) {
    MakeObjectBox(1, 2, 2, 2);
    PositionObject(1, 0, 0, 5);
    SetObjectEffect(1, effectId);
    DrawObject(1);
  }

  // Mirrors the renderer for each frame. A pass count of 0 means no effect, so the mesh's shaders
  // are applied and it is drawn once. Otherwise each pass draws only if BeginMeshEffectPass
  // accepts it, and EndMeshEffect closes the effect. An ASSERT inside the lambda returns from that
  // draw only, so the loop goes on.
  void DrawObject(int id) {
    const object3d::Object3D& shape = *object3d::ObjectAt(id);
    for (const object3d::Frame* frame : shape.frameList) {
      const object3d::Mesh& mesh = *frame->mesh;
      device->SetFVF(mesh.vertexFormat);
      device->SetTransform(gpu::ts::World(0), ToDevice(frame->worldMatrix));
      const auto draw = [&] {
        ASSERT_EQ(device->DrawIndexedPrimitiveUP(static_cast<gpu::PrimitiveType>(mesh.primitiveType), 0,
                                                 static_cast<std::uint32_t>(mesh.vertexCount),
                                                 static_cast<std::uint32_t>(mesh.drawPrimitiveCount),
                                                 mesh.indices.data(), gpu::format::INDEX16, mesh.vertices.data(),
                                                 mesh.vertexStride),
                  gpu::Result::Ok);
      };
      const int passes = object3d::effects::BeginMeshEffect(mesh, frame->worldMatrix);
      if (passes == 0) {
        object3d::effects::ApplyMeshShaders(mesh);
        draw();
        continue;
      }
      for (int pass = 0; pass < passes; ++pass)
        if (object3d::effects::BeginMeshEffectPass(mesh, pass)) draw();
      object3d::effects::EndMeshEffect(mesh);
    }
  }
  // Collects the texts that list commands such as ListEffectErrors leave in the core record.
  std::vector<std::string> ResultTexts() {
    std::vector<std::string> texts;
    const CoreData& d = *GetCoreData();
    for (int i = 0; i < d.ResultListCount; ++i) texts.push_back(d.ResultListEntries[i].text);
    return texts;
  }
};

}  // namespace vanta::test
