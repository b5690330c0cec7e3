// Writing X text.
#include "platform/gfxutil/x_writer.h"

#include <cmath>
#include <cstdio>

namespace vanta::gfxutil {

namespace {

// Builds the whole file in one string; each helper only appends, so the order of calls in
// WriteXText is the order of the output.
class XText {
 public:
  std::string text = "xof 0303txt 0032\n\n";

  // A value; non-finite ones as 0 (the encoding has no word for them).
  void Number(float value) {
    char buffer[32];
    // Nine significant digits are enough for any float to read back to the same value, so 0.1f is
    // written as 0.100000001; the float is widened to double for snprintf.
    std::snprintf(buffer, sizeof buffer, "%.9g", std::isfinite(value) ? double(value) : 0.0);
    text += buffer;
    text += ';';
  }
  void Count(std::size_t n) { text += std::to_string(n) + ";\n"; }
  // Ends item `i` of `n`: "," between items, ";" after the last.
  void EndItem(std::size_t i, std::size_t n) { text += i + 1 < n ? ",\n" : ";\n"; }

  void Faces(const Mesh& mesh) {
    const std::uint32_t faces = mesh.FaceCount();
    Count(faces);
    // Face f takes the three consecutive entries 3f, 3f+1 and 3f+2 of indices and is written as
    // "3;a,b,c;", so two faces end with ",\n" and then ";\n".
    for (std::uint32_t f = 0; f < faces; ++f) {
      text += "3;" + std::to_string(mesh.indices[3 * f]) + "," +
              std::to_string(mesh.indices[3 * f + 1]) + "," +
              std::to_string(mesh.indices[3 * f + 2]) + ";";
      EndItem(f, faces);
    }
  }

  // One record of `components` values of `component` per vertex.
  void PerVertex(const Mesh& mesh, const VertexComponent& component, int components) {
    Count(mesh.vertexCount);
    for (std::uint32_t v = 0; v < mesh.vertexCount; ++v) {
      const Element e = ReadComponent(mesh, component, v);
      for (int c = 0; c < components; ++c) Number(e[std::size_t(c)]);
      EndItem(v, mesh.vertexCount);
    }
  }
};

}  // namespace

gpu::Result WriteXText(const Mesh& mesh, std::string& out) {
  if (!gpu::Succeeded(CheckMesh(mesh)) || !mesh.layout.position.Present())
    return gpu::Result::InvalidCall;
  XText x;
  x.text += "Mesh {\n";
  x.PerVertex(mesh, mesh.layout.position, 3);
  x.Faces(mesh);
  if (mesh.layout.normal.Present()) {
    x.text += "MeshNormals {\n";
    x.PerVertex(mesh, mesh.layout.normal, 3);
    // Normals are stored one per vertex, indexed like the positions, so the mesh's own triangles
    // serve unchanged as the normals' face list.
    x.Faces(mesh);
    x.text += "}\n";
  }
  if (mesh.layout.texCoords[0].Present()) {
    x.text += "MeshTextureCoords {\n";
    x.PerVertex(mesh, mesh.layout.texCoords[0], 2);
    x.text += "}\n";
  }
  if (mesh.layout.diffuse.Present()) {
    x.text += "MeshVertexColors {\n";
    x.Count(mesh.vertexCount);
    for (std::uint32_t v = 0; v < mesh.vertexCount; ++v) {
      x.text += std::to_string(v) + ";";
      // Each colour record starts with its vertex index, then every value ReadComponent returns
      // for the diffuse component, and is closed by an extra ';'.
      for (float c : ReadComponent(mesh, mesh.layout.diffuse, v)) x.Number(c);
      x.text += ';';
      x.EndItem(v, mesh.vertexCount);
    }
    x.text += "}\n";
  }
  x.text += "}\n";
  // The text is moved into out only once every section is complete.
  out = std::move(x.text);
  return gpu::Result::Ok;
}

}  // namespace vanta::gfxutil
