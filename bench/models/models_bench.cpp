// Load time of a large model: a 250 x 200 grid of quads (100 000 triangles, 50 451 vertices with
// normals and texture coordinates) written as an X text file, and the same scene exported by
// Open Asset Import Library as binary glTF. Each file is loaded through LoadObject (read,
// converted, set up, then deleted) and imported by the library with the steps a renderer needs
// (left-handed, triangulated), in the same run; the median of seven runs of each is printed with
// the ratio (ours / the library's; at most 1 is the goal).
#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "vanta/vanta.h"

namespace {

constexpr int kColumns = 250, kRows = 200;

void WriteGridX(const std::string& path) {
  std::ofstream out(path);
  out << "xof 0303txt 0032\nFrame grid {\n FrameTransformMatrix {\n"
         "  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0;;\n }\n"
         " Mesh {\n  "
      << (kColumns + 1) * (kRows + 1) << ";\n";
  const auto each = [&](int count, const std::function<void(int)>& line) {
    for (int i = 0; i < count; ++i) {
      line(i);
      out << (i + 1 < count ? ",\n" : ";\n");
    }
  };
  const int vertices = (kColumns + 1) * (kRows + 1);
  each(vertices, [&](int v) {
    out << "  " << v % (kColumns + 1) * 0.1f << ";" << v / (kColumns + 1) * 0.1f << ";"
        << 0.01f * float((v * 7) % 13) << ";";
  });
  out << "  " << kColumns * kRows << ";\n";
  each(kColumns * kRows, [&](int q) {
    const int a = q / kColumns * (kColumns + 1) + q % kColumns;
    out << "  4;" << a << "," << a + 1 << "," << a + kColumns + 2 << "," << a + kColumns + 1 << ";";
  });
  out << "  MeshNormals {\n  " << vertices << ";\n";
  each(vertices, [&](int) { out << "  0.0;0.0;-1.0;"; });
  out << "  " << kColumns * kRows << ";\n";
  each(kColumns * kRows, [&](int q) {
    const int a = q / kColumns * (kColumns + 1) + q % kColumns;
    out << "  4;" << a << "," << a + 1 << "," << a + kColumns + 2 << "," << a + kColumns + 1 << ";";
  });
  out << "  }\n  MeshTextureCoords {\n  " << vertices << ";\n";
  each(vertices, [&](int v) {
    out << "  " << float(v % (kColumns + 1)) / kColumns << ";" << float(v / (kColumns + 1)) / kRows
        << ";";
  });
  out << "  }\n }\n}\n";
}

double MedianMilliseconds(const std::function<bool()>& run) {
  std::vector<double> times;
  for (int i = 0; i < 7; ++i) {
    const auto start = std::chrono::steady_clock::now();
    if (!run()) return -1;
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void Compare(const char* kind, const std::string& path) {
  std::int32_t slot = 0;
  vanta::SetErrorSlot(&slot);
  const double ours = MedianMilliseconds([&] {
    vanta::LoadObject(path.c_str(), 1);
    const bool loaded = slot == 0 && vanta::ObjectExist(1);
    vanta::DeleteObject(1);
    return loaded;
  });
  const double theirs = MedianMilliseconds([&] {
    Assimp::Importer importer;
    return importer.ReadFile(path, aiProcess_ConvertToLeftHanded | aiProcess_Triangulate) !=
           nullptr;
  });
  std::printf("%-6s LoadObject %8.1f ms   assimp import %8.1f ms   ratio %.2f\n", kind, ours,
              theirs, theirs > 0 ? ours / theirs : 0.0);
}

}  // namespace

int main() {
  vanta::WireModules();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vanta_bench_models";
  std::filesystem::create_directories(dir);
  const std::string x = (dir / "grid.x").string(), glb = (dir / "grid.glb").string();
  WriteGridX(x);
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(x, 0);
  if (!scene || Assimp::Exporter().Export(scene, "glb2", glb) != AI_SUCCESS) {
    std::fprintf(stderr, "could not make the glTF file\n");
    return 1;
  }
  std::printf("model: %d triangles\n", 2 * kColumns * kRows);
  Compare("X", x);
  Compare("glTF", glb);
  std::filesystem::remove_all(dir);
  return 0;
}
