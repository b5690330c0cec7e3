// The object file reader: each list is read header by header until its end marker, known codes
// by their fixed layout, unknown ones skipped by their size.
#include "engine/object3d/vxm/vxm_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <strings.h>

#include "engine/object3d/index_access.h"
#include "engine/object3d/vxm/vxm_blocks.h"
#include "platform/gfxutil/byte_reader.h"
#include "platform/gfxutil/mesh_layout.h"

namespace vanta::object3d::vxm {

static_assert(std::endian::native == std::endian::little, "raw records are little-endian");
static_assert(sizeof(PositionKey) == kPositionKeyBytes && sizeof(RotationKey) == kRotationKeyBytes &&
              sizeof(MatrixKey) == kMatrixKeyBytes && sizeof(gpu::Material) == kMaterialBytes &&
              sizeof(Matrix) == kMatrixBytes && sizeof(Vector3) == 12);

namespace {

constexpr std::size_t kNameLimit = 255;

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

  bool Ok() const { return in_.Ok() && ok_; }
  void Fail() { ok_ = false; }
  std::size_t Remaining() const { return in_.Remaining(); }

  std::int32_t Int() { return in_.I32(); }
  bool Bool() { return in_.U8() != 0; }
  void Raw(void* to, std::size_t count) {
    const std::uint8_t* p = in_.Take(count);
    if (p && count > 0) std::memcpy(to, p, count);
  }
  template <typename T>
  void Value(T& to) { Raw(&to, sizeof(T)); }
  // A string: at most 255 bytes kept, the rest skipped; a length of 0 keeps `to`.
  void Text(std::string& to) {
    const std::int32_t length = Int();
    if (length < 0) return Fail();
    const std::uint8_t* p = in_.Take(static_cast<std::size_t>(length));
    if (p && length > 0)
      to.assign(reinterpret_cast<const char*>(p), std::min<std::size_t>(length, kNameLimit));
  }
  // `count` records of T, refused when the bytes left cannot hold them.
  template <typename T>
  void Records(std::vector<T>& to, std::int64_t count) {
    if (count < 0 || std::uint64_t(count) > Remaining() / sizeof(T)) return Fail();
    to.resize(static_cast<std::size_t>(count));
    Raw(to.data(), to.size() * sizeof(T));
  }
  void Skip(std::int32_t size) {
    if (size < 0) return Fail();
    in_.Skip(static_cast<std::size_t>(size));
  }

  // Reads a list: handle(code) for each block, which returns false for codes it does not
  // know (skipped by size). The number of blocks read; the reader fails when the data ends
  // inside a block or nesting goes too deep. Data that ends between blocks ends the list.
  template <typename Handle>
  int List(Handle handle) {
    int blocks = 0;
    if (++depth_ > kMaxNesting) Fail();
    while (Ok() && Remaining() > 0) {
      const std::int32_t code = Int(), size = Int();
      if (!Ok() || code == End) break;
      if (!handle(code)) Skip(size);
      ++blocks;
    }
    --depth_;
    return blocks;
  }

 private:
  gfxutil::ByteReader in_;
  bool ok_ = true;
  int depth_ = 0;
};

// Vertices (or indices) `primitives` primitives of `type` take; -1 for an unknown type.
std::int64_t VerticesDrawn(std::int32_t type, std::int32_t primitives) {
  const std::int64_t n = std::max(primitives, 0);
  switch (static_cast<gpu::PrimitiveType>(type)) {
    case gpu::PrimitiveType::PointList: return n;
    case gpu::PrimitiveType::LineList: return 2 * n;
    case gpu::PrimitiveType::LineStrip: return n > 0 ? n + 1 : 0;
    case gpu::PrimitiveType::TriangleList: return 3 * n;
    case gpu::PrimitiveType::TriangleStrip:
    case gpu::PrimitiveType::TriangleFan: return n > 0 ? n + 2 : 0;
    default: return -1;
  }
}

// Whether a mesh's parts agree, so that drawing and editing it stay inside its arrays.
bool Consistent(const Mesh& mesh) {
  gfxutil::VertexLayout layout;
  const gpu::Result decoded =
      mesh.vertexFormat ? gfxutil::LayoutFromFvf(mesh.vertexFormat, layout)
                        : gfxutil::LayoutFromDeclaration(mesh.vertexDeclaration, layout);
  if (!gpu::Succeeded(decoded) || mesh.vertexStride < layout.size || mesh.vertexCount < 0 ||
      mesh.indexCount < 0 ||
      mesh.vertices.size() != std::size_t(mesh.vertexCount) * mesh.vertexStride)
    return false;
  const std::size_t indices = mesh.wideIndices.empty() ? mesh.indices.size() : mesh.wideIndices.size();
  if (indices != static_cast<std::size_t>(mesh.indexCount)) return false;
  for (std::size_t i = 0; i < indices; ++i)
    if (IndexAt(mesh, i) >= static_cast<std::uint32_t>(mesh.vertexCount)) return false;
  for (const MorphFrame& f : mesh.morphFrames)
    if (f.vertices.size() != mesh.vertices.size()) return false;
  const std::int64_t drawn = VerticesDrawn(mesh.primitiveType, mesh.drawPrimitiveCount);
  return drawn >= 0 && drawn <= (mesh.indexCount > 0 ? mesh.indexCount : mesh.vertexCount);
}

class ObjectReader {
 public:
  explicit ObjectReader(Reader& r) : r_(r) {}

  // A frame list into a new frame of `object` under `parent`; null for an empty list.
  Frame* ReadFrame(Object3D& object, Frame* parent) {
    Frame* frame = nullptr;
    Frame* child = nullptr;
    Frame* sibling = nullptr;
    const auto made = [&] {
      if (!frame) {
        object.frames.push_back(std::make_unique<Frame>());
        frame = object.frames.back().get();
        frame->parent = parent;
      }
      return frame;
    };
    r_.List([&](std::int32_t code) {
      switch (code) {
        case FrameName: r_.Text(made()->name); return true;
        case FrameMatrix: r_.Value(made()->restMatrix); return true;
        case FrameMesh: made()->mesh = ReadMesh(); return true;
        case FrameChild: child = ReadFrame(object, made()); return true;
        case FrameSibling: sibling = ReadFrame(object, parent); return true;
        case FrameOffset: r_.Value(made()->offset); return true;
        case FrameRotation: r_.Value(made()->rotation); return true;
        case FrameScale: r_.Value(made()->scale); return true;
        default: return false;
      }
    });
    if (frame) {
      frame->child = child;
      frame->sibling = sibling;
    }
    return frame;
  }

  void ReadAnimationSet(Object3D& object) {
    r_.List([&](std::int32_t code) {
      if (!object.animationSet) object.animationSet = std::make_unique<AnimationSet>();
      AnimationSet& set = *object.animationSet;
      switch (code) {
        case SetName: r_.Text(set.name); return true;
        case SetFrameCount: set.frameCount = r_.Int(); return true;
        case SetFirstTrack: ReadTrack(set.tracks); return true;
        default: return false;
      }
    });
  }

 private:
  std::unique_ptr<Mesh> ReadMesh() {
    std::unique_ptr<Mesh> mesh;
    std::int32_t boneCount = 0, textureCount = 0, rangeCount = 0;
    r_.List([&](std::int32_t code) {
      if (!mesh) mesh = std::make_unique<Mesh>();
      Mesh& m = *mesh;
      if (code >= Wireframe && code <= Transparency) {
        bool* switches[] = {&m.wireframe, &m.lighting, &m.culling, &m.fog, &m.ambient, &m.transparency};
        *switches[code - Wireframe] = r_.Bool();
        return true;
      }
      switch (code) {
        case VertexFormat: m.vertexFormat = static_cast<std::uint32_t>(r_.Int()); return true;
        case VertexStride: m.vertexStride = static_cast<std::uint32_t>(r_.Int()); return true;
        case VertexCount: m.vertexCount = r_.Int(); return true;
        case IndexCount: m.indexCount = r_.Int(); return true;
        case Declaration: r_.Records(m.vertexDeclaration, kDeclarationBytes / 8); return true;
        case MorphFrames: ReadMorphFrames(m, r_.Int()); return true;
        case Vertices:
          r_.Records(m.vertices, std::int64_t{m.vertexCount} * m.vertexStride);
          return true;
        case Indices: r_.Records(m.indices, m.indexCount); return true;
        case WideIndices: r_.Records(m.wideIndices, m.indexCount); return true;
        case PrimitiveType: m.primitiveType = r_.Int(); return true;
        case DrawVertexCount: m.drawVertexCount = r_.Int(); return true;
        case DrawPrimitiveCount: m.drawPrimitiveCount = r_.Int(); return true;
        case BoneCount: boneCount = r_.Int(); return true;
        case Bones: ReadEach(m.bones, boneCount, [&](Bone& b) { return ReadBone(b); }); return true;
        case UseMaterial: m.useMaterial = r_.Bool(); return true;
        case MeshMaterial: r_.Value(m.material); return true;
        case TextureCount: textureCount = r_.Int(); return true;
        case Textures:
          ReadEach(m.textures, textureCount, [&](MeshTexture& t) { return ReadTexture(t); });
          return true;
        case UseMultiMaterial: m.useMultiMaterial = r_.Bool(); return true;
        case MaterialRangeCount: rangeCount = r_.Int(); return true;
        case MaterialRanges:
          ReadEach(m.materialRanges, rangeCount, [&](MaterialRange& g) { return ReadRange(g); });
          return true;
        case Ghost: m.ghost = r_.Bool(); return true;
        case GhostMode: m.ghostMode = r_.Int(); return true;
        case Visible: m.visible = r_.Bool(); return true;
        case InheritWorld: m.inheritWorld = r_.Bool(); return true;
        case EffectFile: r_.Text(m.effectFile); m.usesEffect = true; return true;
        case SceneryValue: m.sceneryValue = r_.Int(); return true;
        case DepthBiasOn: m.depthBiasOn = r_.Bool(); return true;
        case SlopeScaleBias: r_.Value(m.slopeScaleBias); return true;
        case DepthBias: r_.Value(m.depthBias); return true;
        case DepthRead: m.depthRead = r_.Bool(); return true;
        case DepthWrite: m.depthWrite = r_.Bool(); return true;
        case AlphaTestRef: m.alphaTestRef = static_cast<std::uint32_t>(r_.Int()); return true;
        default: return false;
      }
    });
    if (mesh && !mesh->vertexDeclaration.empty()) {
      auto end = std::find_if(mesh->vertexDeclaration.begin(), mesh->vertexDeclaration.end(),
                              [](const gpu::VertexElement& e) { return e.stream == 0xFF; });
      if (end == mesh->vertexDeclaration.end()) r_.Fail();
      else mesh->vertexDeclaration.erase(end + 1, mesh->vertexDeclaration.end());
    }
    if (mesh && !Consistent(*mesh)) r_.Fail();
    return mesh;
  }

  // `count` morph frames, each a frame list whose mesh holds that frame's vertices.
  void ReadMorphFrames(Mesh& mesh, std::int32_t count) {
    // Each frame list takes at least its 8-byte end marker.
    if (count < 0 || std::size_t(count) > r_.Remaining() / 8) return r_.Fail();
    for (std::int32_t i = 0; i < count && r_.Ok(); ++i) {
      Object3D holder;
      Frame* frame = ReadFrame(holder, nullptr);
      MorphFrame& morph = mesh.morphFrames.emplace_back();
      if (!frame) continue;
      morph.name = frame->name;
      morph.restMatrix = frame->restMatrix;
      if (frame->mesh) morph.vertices = std::move(frame->mesh->vertices);
    }
  }

  // Record lists up to an empty one, at most `count` (the count block read before).
  template <typename T, typename ReadOne>
  void ReadEach(std::vector<T>& records, std::int32_t count, ReadOne readOne) {
    records.clear();
    while (r_.Ok()) {
      T record;
      if (readOne(record) == 0) break;
      if (records.size() >= static_cast<std::size_t>(std::max(count, 0))) return r_.Fail();
      records.push_back(std::move(record));
    }
  }

  int ReadBone(Bone& b) {
    std::int32_t n = 0;
    return r_.List([&](std::int32_t code) {
      switch (code) {
        case BoneFrame: r_.Text(b.frameName); return true;
        case BoneInfluences: n = r_.Int(); return true;
        case BoneVertices: r_.Records(b.vertices, n); return true;
        case BoneWeights: r_.Records(b.weights, n); return true;
        case BoneOffset: r_.Value(b.offset); return true;
        default: return false;
      }
    });
  }

  int ReadTexture(MeshTexture& t) {
    // A texture read from a file starts from these, not from MeshTexture's own defaults.
    t.colourOp = gpu::top::SelectArg1;
    t.colourArg1 = t.colourArg2 = 0;
    std::uint32_t* values[] = {&t.colourOp,  &t.colourArg1, &t.colourArg2, &t.addressU,
                               &t.addressV,  &t.magFilter,  &t.minFilter,  &t.mipFilter};
    return r_.List([&](std::int32_t code) {
      if (code == TextureName) r_.Text(t.name);
      else if (code == TextureStage) t.stage = r_.Int();
      else if (code > TextureStage && code < TextureStage + 9) *values[code - TextureStage - 1] = std::uint32_t(r_.Int());
      else if (code == TextureStage + 9) t.texCoordMode = r_.Int();
      else if (code == TextureStage + 10 || code == TextureExtra2) t.extra[code - TextureStage - 10] = r_.Int();
      else return false;
      return true;
    });
  }

  int ReadRange(MaterialRange& g) {
    return r_.List([&](std::int32_t code) {
      switch (code) {
        case RangeName: r_.Text(g.name); return true;
        case RangeMaterial: r_.Value(g.material); return true;
        case RangeStart: g.startIndex = r_.Int(); return true;
        case RangeSecond: g.secondValue = r_.Int(); return true;
        case RangeCount: g.primitiveCount = r_.Int(); return true;
        default: return false;
      }
    });
  }

  void ReadTrack(std::vector<Animation>& tracks) {
    Animation t;
    std::int32_t positions = 0, rotations = 0, scales = 0, matrices = 0, table = 0;
    bool next = false;
    const int blocks = r_.List([&](std::int32_t code) {
      switch (code) {
        case TrackName: r_.Text(t.name); return true;
        case PositionKeyCount: positions = r_.Int(); return true;
        case PositionKeys: r_.Records(t.positionKeys, positions); return true;
        case RotationKeyCount: rotations = r_.Int(); return true;
        case RotationKeys: r_.Records(t.rotationKeys, rotations); return true;
        case ScaleKeyCount: scales = r_.Int(); return true;
        case ScaleKeys: r_.Records(t.scaleKeys, scales); return true;
        case MatrixKeyCount: matrices = r_.Int(); return true;
        case MatrixKeys: r_.Records(t.matrixKeys, matrices); return true;
        case Keyed: t.keyed = r_.Int() != 0; return true;
        case BakedTableCount: table = r_.Int(); return true;
        case BakedTable: r_.Records(t.table, table); return true;
        case BakedFrameCount: t.bakedFrames = r_.Int(); return true;
        case BakedPerFrame: t.matricesPerFrame = r_.Int(); return true;
        case BakedMatrices:
          r_.Records(t.baked, std::int64_t{t.bakedFrames} * t.matricesPerFrame);
          return true;
        case NextTrack:
          tracks.push_back(std::move(t));
          next = true;
          ReadTrack(tracks);
          return true;
        default: return false;
      }
    });
    if (blocks > 0 && !next) tracks.push_back(std::move(t));
  }

  Reader& r_;
};

bool MagicMatches(Reader& r) {
  std::string magic;
  r.Text(magic);
  return r.Ok() && strcasecmp(magic.c_str(), kMagic) == 0;
}

}  // namespace

std::unique_ptr<Object3D> ReadObjectFile(std::span<const std::uint8_t> bytes) {
  try {
    Reader r(bytes);
    if (!MagicMatches(r)) return nullptr;
    r.Skip(12);
    auto object = std::make_unique<Object3D>();
    ObjectReader reader(r);
    // The root frame's and the animation set's blocks come first, whatever their codes.
    r.Int(), r.Int();
    object->rootFrame = reader.ReadFrame(*object, nullptr);
    r.Int(), r.Int();
    reader.ReadAnimationSet(*object);
    r.List([&](std::int32_t code) {
      if (code != CustomData) return false;
      r.Records(object->customData, r.Int());
      return true;
    });
    if (!r.Ok() || !object->rootFrame) return nullptr;
    return object;
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::length_error&) {
    return nullptr;
  }
}

}  // namespace vanta::object3d::vxm
