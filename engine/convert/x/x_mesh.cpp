// X meshes.
#include "engine/convert/x/x_mesh.h"

#include <algorithm>

#include "engine/convert/x/x_numbers.h"
#include "engine/object3d/mesh.h"
#include "engine/object3d/normals.h"

namespace vanta::convert::x {

using namespace object3d;

namespace {

// Marks a corner without a normal, and ends a position's chain of vertices.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

struct Corner {
  std::uint32_t position, normal;
};
// The material is the face's entry in the material list; triangles are sorted by it and each
// material's range is found by it.
struct Triangle {
  Corner corners[3];
  std::uint32_t material;
};

// Returns the first child of the given type, compared without case, or null; later children of
// that type are not seen.
const XObject* Child(const XObject& o, const char* type) {
  for (const XObject& c : o.children)
    if (IsType(c, type)) return &c;
  return nullptr;
}

// Faces as (corner count, indices...) lists, kept flat: face f's corners are
// corners[starts[f] ... starts[f + 1] - 1].
struct Faces {
  std::vector<std::uint32_t> starts{0};
  std::vector<std::uint32_t> corners;
  std::size_t Count() const { return starts.size() - 1; }
  std::uint32_t Size(std::size_t f) const { return starts[f + 1] - starts[f]; }
  std::uint32_t At(std::size_t f, std::size_t k) const { return corners[starts[f] + k]; }
};

// Reads a face count, then for each face its corner count and that many indices, each below limit.
// Both counts go through Count, so a count larger than the remaining values fails instead of
// reserving a huge vector.
bool ReadFaces(Numbers& n, std::uint32_t limit, Faces& faces) {
  const std::uint32_t count = n.Count(1);
  faces.starts.reserve(std::size_t{count} + 1);
  for (std::uint32_t f = 0; f < count; ++f) {
    for (std::uint32_t k = n.Count(1); k > 0; --k) {
      const std::uint32_t index = n.Uint();
      if (index >= limit) return false;
      faces.corners.push_back(index);
    }
    // A failed read returns 0, which passes the limit check above, so the cursor state is checked
    // after every face.
    if (!n.Ok()) return false;
    // Each face appends its end offset, so a face of zero corners leaves an empty span.
    faces.starts.push_back(static_cast<std::uint32_t>(faces.corners.size()));
  }
  return n.Ok();
}

// Member order is face colour RGBA (used as both diffuse and ambient), power, specular RGB, then
// emissive RGB; specular and emissive get alpha 1. The texture is set only from the first string
// of a TextureFilename child.
gpu::Material MaterialOf(const XObject& m, std::string& texture) {
  Numbers n(m.numbers);
  gpu::Material out;
  const float r = n.Float(), g = n.Float(), b = n.Float(), a = n.Float();
  out.diffuse = out.ambient = {r, g, b, a};
  out.power = n.Float();
  const float sr = n.Float(), sg = n.Float(), sb = n.Float();
  out.specular = {sr, sg, sb, 1};
  const float er = n.Float(), eg = n.Float(), eb = n.Float();
  out.emissive = {er, eg, eb, 1};
  if (const XObject* file = Child(m, "TextureFilename"); file && !file->strings.empty())
    texture = file->strings.front();
  return out;
}

// The mesh's materials in list order: nested Material objects and references to named ones.
std::vector<const XObject*> MaterialsOf(const XObject& list, const MaterialTable& table) {
  // All nested Material children come first, then the references; a reference missing from the
  // table is dropped. Face material indices count over this combined list.
  std::vector<const XObject*> out;
  for (const XObject& c : list.children)
    if (IsType(c, "Material")) out.push_back(&c);
  for (const std::string& name : list.references)
    if (auto found = table.find(name); found != table.end()) out.push_back(found->second);
  return out;
}

}  // namespace

std::unique_ptr<Mesh> BuildMesh(const XObject& x, const MaterialTable& table, std::size_t& budget) {
  Numbers n(x.numbers);
  // Count(3) keeps the allocation within what the remaining values can fill, at three per
  // position.
  std::vector<Vector3> positions(n.Count(3));
  for (Vector3& p : positions) p = n.Vector();
  Faces faces;
  // Face indices are checked against the position count, so later lookups by position stay in
  // range.
  if (!ReadFaces(n, static_cast<std::uint32_t>(positions.size()), faces)) return nullptr;

  std::vector<Vector3> normals;
  Faces normalFaces;
  if (const XObject* xn = Child(x, "MeshNormals")) {
    Numbers nn(xn->numbers);
    normals.resize(nn.Count(3));
    for (Vector3& v : normals) v = nn.Vector();
    if (!ReadFaces(nn, static_cast<std::uint32_t>(normals.size()), normalFaces)) return nullptr;
  }
  std::vector<float> uv;
  if (const XObject* xt = Child(x, "MeshTextureCoords")) {
    Numbers nt(xt->numbers);
    // Two values per position, kept flat: position p's u and v are uv[2p] and uv[2p+1].
    uv.resize(std::size_t{nt.Count(2)} * 2);
    for (float& value : uv) value = nt.Float();
    if (!nt.Ok()) return nullptr;
  }
  std::vector<std::uint32_t> colours;
  if (const XObject* xc = Child(x, "MeshVertexColors")) {
    Numbers nc(xc->numbers);
    // Positions that are not listed stay opaque white. Each entry is an index followed by four
    // channel values.
    colours.assign(positions.size(), 0xFFFFFFFFu);
    for (std::uint32_t i = nc.Count(5); i > 0; --i) {
      const std::uint32_t v = nc.Uint();
      // Clamps the value to [0,1] and rounds it to a byte: 0.5 gives 0.5*255+0.5, truncated to
      // 128.
      const auto byte = [&] { return static_cast<std::uint32_t>(std::clamp(nc.Float(), 0.0f, 1.0f) * 255 + 0.5f); };
      const std::uint32_t r = byte(), g = byte(), b = byte(), a = byte();
      // Packed as ARGB. An index past the positions still consumes its values but is skipped.
      if (v < colours.size()) colours[v] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  std::vector<const XObject*> materials;
  std::vector<std::uint32_t> faceMaterial;
  if (const XObject* xm = Child(x, "MeshMaterialList")) {
    Numbers nm(xm->numbers);
    // The leading material count is skipped; the materials are the ones MaterialsOf finds.
    nm.Uint();
    faceMaterial.resize(nm.Count(1));
    for (std::uint32_t& m : faceMaterial) m = nm.Uint();
    materials = MaterialsOf(*xm, table);
  }

  // Fans of triangles, each corner a (position, normal) pair.
  std::vector<Triangle> triangles;
  // Normal faces are used only when there are as many of them as faces, and for a given face only
  // when the corner counts match; otherwise its corners get kNone.
  const bool cornerNormals = normalFaces.Count() == faces.Count();
  for (std::size_t f = 0; f < faces.Count(); ++f) {
    const bool faceNormals = cornerNormals && normalFaces.Size(f) == faces.Size(f);
    const auto corner = [&](std::size_t k) {
      return Corner{faces.At(f, k), faceNormals ? normalFaces.At(f, k) : kNone};
    };
    const std::uint32_t material =
        faceMaterial.empty() ? 0 : faceMaterial[std::min(f, faceMaterial.size() - 1)];
    // Fans out from corner 0: face (a, b, c, d) gives (a, b, c) and (a, c, d). A face of fewer
    // than three corners gives none.
    for (std::size_t k = 1; k + 1 < faces.Size(f); ++k)
      triangles.push_back({{corner(0), corner(k), corner(k + 1)}, material});
  }
  // The sort is stable, so each material's triangles keep file order and form one contiguous run,
  // which the range search below relies on.
  std::stable_sort(triangles.begin(), triangles.end(),
                   [](const Triangle& a, const Triangle& b) { return a.material < b.material; });

  // A vertex per distinct corner, found through its position: each position's vertices are
  // chained (almost always one).
  std::vector<std::uint32_t> firstOf(positions.size(), kNone), nextOf;
  std::vector<Corner> vertices;
  std::vector<std::uint32_t> indices;
  indices.reserve(triangles.size() * 3);
  for (const Triangle& t : triangles)
    for (const Corner& c : t.corners) {
      // firstOf[position] heads the chain of vertices made from that position, and nextOf links
      // them. For corners (7, 3) then (7, 5): the first makes vertex 0 with firstOf[7]=0; the
      // second walks past vertex 0 (normal 3), makes vertex 1, sets nextOf[1]=0 and firstOf[7]=1.
      std::uint32_t v = firstOf[c.position];
      while (v != kNone && vertices[v].normal != c.normal) v = nextOf[v];
      if (v == kNone) {
        v = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(c);
        nextOf.push_back(firstOf[c.position]);
        firstOf[c.position] = v;
      }
      // One index per corner in sorted triangle order, so index 3t begins triangle t.
      indices.push_back(v);
    }

  const std::uint32_t fvf = 274 | (colours.empty() ? 0 : gpu::fvf::Diffuse);
  // Counted against the budget that all meshes of the file share: vertex stride times vertex
  // count, plus four bytes per index.
  const std::size_t bytes = vertices.size() * gpu::FvfStride(fvf) + indices.size() * 4;
  if (vertices.empty() || vertices.size() > 0x7FFFFFFF || bytes > budget) return nullptr;
  // The budget is reduced only once the mesh passes, so the remaining meshes get what is left.
  budget -= bytes;
  // Past 65535 vertices the indices no longer fit 16 bits, so the mesh is made without a 16-bit
  // index list and the 32-bit indices and draw count are set directly.
  const bool wide = vertices.size() > 0xFFFF;
  auto mesh = NewMesh(fvf, static_cast<std::int32_t>(vertices.size()),
                      wide ? 0 : static_cast<std::int32_t>(indices.size()));
  if (!mesh) return nullptr;
  if (wide) {
    mesh->wideIndices = indices;
    mesh->indexCount = static_cast<std::int32_t>(indices.size());
    mesh->drawPrimitiveCount = mesh->indexCount / 3;
  } else {
    std::copy(indices.begin(), indices.end(), mesh->indices.begin());
  }
  const VertexLayout layout = DecodeLayout(*mesh);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Corner& c = vertices[i];
    const std::size_t p = c.position;
    // Texture coordinates and colours follow the position, not the corner. A position without
    // coordinates gets (0, 0), and a corner without a normal gets a zero vector.
    WriteShapeVertex(*mesh, layout, static_cast<std::int32_t>(i), positions[p],
                     c.normal != kNone ? normals[c.normal] : Vector3{},
                     2 * p + 1 < uv.size() ? uv[2 * p] : 0, 2 * p + 1 < uv.size() ? uv[2 * p + 1] : 0,
                     colours.empty() ? 0xFFFFFFFFu : colours[p]);
  }
  // Runs only when the file has no normals at all, after the vertices are written.
  if (normals.empty()) ComputeNormals(*mesh);

  // Materials: the first on the mesh, one range per material when there are several.
  for (std::size_t m = 0; m < materials.size(); ++m) {
    std::string texture;
    const gpu::Material surface = MaterialOf(*materials[m], texture);
    // The first material is also the mesh's single material and names its texture stage 0.
    if (m == 0) {
      mesh->useMaterial = true;
      mesh->material = surface;
      TextureStage(*mesh, 0)->name = texture;
    }
    MaterialRange range;
    range.name = texture;
    range.material = surface;
    // Material m runs from its first triangle to the first one after it with another material.
    // With materials 0, 0, 1, m=1 gets startIndex 6 and one primitive; an unused material gets a
    // count of 0.
    const auto first = std::find_if(triangles.begin(), triangles.end(),
                                    [&](const Triangle& t) { return t.material == m; });
    const auto last = std::find_if(first, triangles.end(),
                                   [&](const Triangle& t) { return t.material != m; });
    range.startIndex = static_cast<std::int32_t>(3 * (first - triangles.begin()));
    range.primitiveCount = static_cast<std::int32_t>(last - first);
    mesh->materialRanges.push_back(std::move(range));
  }
  mesh->useMultiMaterial = materials.size() > 1;

  // Skin weights, each original vertex's weight given to every vertex made from it.
  std::vector<std::vector<std::uint32_t>> madeFrom(positions.size());
  // Lists, for each original position, the vertices built from it, so a weight given to the
  // position reaches every copy.
  for (std::size_t i = 0; i < vertices.size(); ++i)
    madeFrom[vertices[i].position].push_back(static_cast<std::uint32_t>(i));
  for (const XObject& c : x.children) {
    // A SkinWeights object with no frame-name string is skipped entirely.
    if (!IsType(c, "SkinWeights") || c.strings.empty()) continue;
    Numbers nw(c.numbers);
    const std::uint32_t count = nw.Count(2);
    std::vector<std::uint32_t> original(count);
    for (std::uint32_t& v : original) v = nw.Uint();
    Bone& bone = mesh->bones.emplace_back();
    bone.frameName = c.strings.front();
    for (std::uint32_t v : original) {
      // Weights follow the indices in the same order. Each weight is read even when its index is
      // skipped, which keeps the cursor aligned for the offset matrix.
      const float w = nw.Float();
      if (v >= madeFrom.size()) continue;
      for (std::uint32_t made : madeFrom[v]) {
        bone.vertices.push_back(static_cast<std::int32_t>(made));
        bone.weights.push_back(w);
      }
    }
    bone.offset = nw.Matrix();
    if (!nw.Ok()) return nullptr;
  }
  // The main cursor is checked once more before the mesh is returned.
  return n.Ok() ? std::move(mesh) : nullptr;
}

}  // namespace vanta::convert::x
