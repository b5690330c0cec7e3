// The object file writer. Payloads are written after a header of size 0 whose size is patched
// once the payload is complete.
#include "engine/object3d/vxm/vxm_writer.h"

#include <cstring>

#include "engine/object3d/vxm/vxm_blocks.h"
#include "platform/gfxutil/byte_writer.h"

namespace vanta::object3d::vxm {

namespace {

class Writer {
 public:
  std::vector<std::uint8_t> Take() { return std::move(out_.bytes); }

  // Opens a block; Close patches its size with the bytes written since.
  std::size_t Open(std::int32_t code) {
    out_.U32(static_cast<std::uint32_t>(code));
    out_.U32(0);
    return out_.bytes.size();
  }
  void Close(std::size_t start) {
    const auto size = static_cast<std::uint32_t>(out_.bytes.size() - start);
    std::memcpy(out_.bytes.data() + start - 4, &size, 4);
  }
  void End() { out_.Zeros(8); }

  void Raw(const void* data, std::size_t count) {
    out_.Append(static_cast<const std::uint8_t*>(data), count);
  }
  void Int(std::int32_t v) { out_.U32(static_cast<std::uint32_t>(v)); }
  void Text(const std::string& text) {
    Int(static_cast<std::int32_t>(text.size()));
    Raw(text.data(), text.size());
  }

  // A block holding one value written by `write`.
  template <typename Write>
  void Block(std::int32_t code, Write write) {
    const std::size_t start = Open(code);
    write();
    Close(start);
  }
  void IntBlock(std::int32_t code, std::int32_t v) { Block(code, [&] { Int(v); }); }
  void FloatBlock(std::int32_t code, float v) { Block(code, [&] { Raw(&v, 4); }); }
  void BoolBlock(std::int32_t code, bool v) { Block(code, [&] { out_.U8(v ? 1 : 0); }); }
  void TextBlock(std::int32_t code, const std::string& v) { Block(code, [&] { Text(v); }); }
  void RawBlock(std::int32_t code, const void* data, std::size_t count) {
    Block(code, [&] { Raw(data, count); });
  }
  template <typename T>
  void VectorBlock(std::int32_t code, const std::vector<T>& values) {
    RawBlock(code, values.data(), values.size() * sizeof(T));
  }

 private:
  gfxutil::ByteWriter out_;
};

void WriteMesh(Writer& w, const Mesh& mesh);

void WriteFrame(Writer& w, const Frame* frame) {
  if (frame) {
    w.TextBlock(FrameName, frame->name);
    w.RawBlock(FrameMatrix, &frame->restMatrix, kMatrixBytes);
    w.Block(FrameMesh, [&] {
      if (frame->mesh) WriteMesh(w, *frame->mesh);
      else w.End();
    });
    w.Block(FrameChild, [&] { WriteFrame(w, frame->child); });
    w.Block(FrameSibling, [&] { WriteFrame(w, frame->sibling); });
    w.RawBlock(FrameOffset, &frame->offset, 12);
    w.RawBlock(FrameRotation, &frame->rotation, 12);
    w.RawBlock(FrameScale, &frame->scale, 12);
  }
  w.End();
}

// A morph frame as a frame list whose mesh holds the layout, counts and vertices.
void WriteMorphFrame(Writer& w, const Mesh& mesh, const MorphFrame& morph) {
  w.TextBlock(FrameName, morph.name);
  w.RawBlock(FrameMatrix, &morph.restMatrix, kMatrixBytes);
  w.Block(FrameMesh, [&] {
    w.IntBlock(VertexFormat, static_cast<std::int32_t>(mesh.vertexFormat));
    w.IntBlock(VertexStride, static_cast<std::int32_t>(mesh.vertexStride));
    w.IntBlock(VertexCount, mesh.vertexCount);
    w.IntBlock(IndexCount, 0);
    w.VectorBlock(Vertices, morph.vertices);
    w.End();
  });
  w.End();
}

void WriteTexture(Writer& w, const MeshTexture& t) {
  w.TextBlock(TextureName, t.name);
  const std::int32_t values[] = {t.stage,
                                 std::int32_t(t.colourOp),
                                 std::int32_t(t.colourArg1),
                                 std::int32_t(t.colourArg2),
                                 std::int32_t(t.addressU),
                                 std::int32_t(t.addressV),
                                 std::int32_t(t.magFilter),
                                 std::int32_t(t.minFilter),
                                 std::int32_t(t.mipFilter),
                                 t.texCoordMode,
                                 t.extra[0],
                                 t.extra[1]};
  for (std::int32_t i = 0; i < 12; ++i) w.IntBlock(TextureStage + i, values[i]);
  w.End();
}

void WriteRange(Writer& w, const MaterialRange& r) {
  w.TextBlock(RangeName, r.name);
  w.RawBlock(RangeMaterial, &r.material, kMaterialBytes);
  w.IntBlock(RangeStart, r.startIndex);
  w.IntBlock(RangeSecond, r.secondValue);
  w.IntBlock(RangeCount, r.primitiveCount);
  w.End();
}

void WriteBone(Writer& w, const Bone& b) {
  w.TextBlock(BoneFrame, b.frameName);
  const auto n = static_cast<std::int32_t>(std::min(b.vertices.size(), b.weights.size()));
  w.IntBlock(BoneInfluences, n);
  if (n > 0) {
    w.RawBlock(BoneVertices, b.vertices.data(), std::size_t(n) * 4);
    w.RawBlock(BoneWeights, b.weights.data(), std::size_t(n) * 4);
  }
  w.RawBlock(BoneOffset, &b.offset, kMatrixBytes);
  w.End();
}

void WriteMesh(Writer& w, const Mesh& mesh) {
  w.IntBlock(VertexFormat, static_cast<std::int32_t>(mesh.vertexFormat));
  w.IntBlock(VertexStride, static_cast<std::int32_t>(mesh.vertexStride));
  w.IntBlock(VertexCount, mesh.vertexCount);
  w.IntBlock(IndexCount, mesh.indexCount);
  if (mesh.vertexFormat == 0) {
    std::vector<gpu::VertexElement> declaration = mesh.vertexDeclaration;
    declaration.resize(kDeclarationBytes / 8, gpu::DeclEnd());
    w.VectorBlock(Declaration, declaration);
  }
  const std::size_t morph = w.Open(MorphFrames);
  w.Int(static_cast<std::int32_t>(mesh.morphFrames.size()));
  w.Close(morph);  // the size covers the count alone; the frames follow it
  for (const MorphFrame& frame : mesh.morphFrames) WriteMorphFrame(w, mesh, frame);
  w.VectorBlock(Vertices, mesh.vertices);
  if (mesh.indexCount > 0) {
    if (mesh.wideIndices.empty()) w.VectorBlock(Indices, mesh.indices);
    else w.VectorBlock(WideIndices, mesh.wideIndices);
  }
  w.IntBlock(PrimitiveType, mesh.primitiveType);
  w.IntBlock(DrawVertexCount, mesh.drawVertexCount);
  w.IntBlock(DrawPrimitiveCount, mesh.drawPrimitiveCount);
  w.IntBlock(BoneCount, static_cast<std::int32_t>(mesh.bones.size()));
  w.Block(Bones, [&] {
    for (const Bone& b : mesh.bones) WriteBone(w, b);
    w.End();
  });
  w.BoolBlock(UseMaterial, mesh.useMaterial);
  w.RawBlock(MeshMaterial, &mesh.material, kMaterialBytes);
  w.IntBlock(TextureCount, static_cast<std::int32_t>(mesh.textures.size()));
  w.Block(Textures, [&] {
    for (const MeshTexture& t : mesh.textures) WriteTexture(w, t);
    w.End();
  });
  w.BoolBlock(UseMultiMaterial, mesh.useMultiMaterial);
  w.IntBlock(MaterialRangeCount, static_cast<std::int32_t>(mesh.materialRanges.size()));
  w.Block(MaterialRanges, [&] {
    for (const MaterialRange& r : mesh.materialRanges) WriteRange(w, r);
    w.End();
  });
  const bool switches[] = {mesh.wireframe, mesh.lighting, mesh.culling,
                           mesh.fog,       mesh.ambient,  mesh.transparency};
  for (std::int32_t i = 0; i < 6; ++i) w.BoolBlock(Wireframe + i, switches[i]);
  w.BoolBlock(Ghost, mesh.ghost);
  w.IntBlock(GhostMode, mesh.ghostMode);
  w.BoolBlock(Visible, mesh.visible);
  w.BoolBlock(InheritWorld, mesh.inheritWorld);
  if (mesh.usesEffect) w.TextBlock(EffectFile, mesh.effectFile);
  w.IntBlock(SceneryValue, mesh.sceneryValue);
  w.BoolBlock(DepthBiasOn, mesh.depthBiasOn);
  w.FloatBlock(SlopeScaleBias, mesh.slopeScaleBias);
  w.FloatBlock(DepthBias, mesh.depthBias);
  w.BoolBlock(DepthRead, mesh.depthRead);
  w.BoolBlock(DepthWrite, mesh.depthWrite);
  w.IntBlock(AlphaTestRef, static_cast<std::int32_t>(mesh.alphaTestRef));
  w.End();
}

void WriteTrack(Writer& w, const std::vector<Animation>& tracks, std::size_t i) {
  const Animation& t = tracks[i];
  w.TextBlock(TrackName, t.name);
  w.IntBlock(PositionKeyCount, static_cast<std::int32_t>(t.positionKeys.size()));
  if (!t.positionKeys.empty()) w.VectorBlock(PositionKeys, t.positionKeys);
  w.IntBlock(RotationKeyCount, static_cast<std::int32_t>(t.rotationKeys.size()));
  if (!t.rotationKeys.empty()) w.VectorBlock(RotationKeys, t.rotationKeys);
  w.IntBlock(ScaleKeyCount, static_cast<std::int32_t>(t.scaleKeys.size()));
  if (!t.scaleKeys.empty()) w.VectorBlock(ScaleKeys, t.scaleKeys);
  w.IntBlock(MatrixKeyCount, static_cast<std::int32_t>(t.matrixKeys.size()));
  if (!t.matrixKeys.empty()) w.VectorBlock(MatrixKeys, t.matrixKeys);
  w.IntBlock(Keyed, t.keyed ? 1 : 0);
  if (!t.keyed) {
    w.IntBlock(BakedTableCount, static_cast<std::int32_t>(t.table.size()));
    w.VectorBlock(BakedTable, t.table);
    w.IntBlock(BakedFrameCount, t.bakedFrames);
    w.IntBlock(BakedPerFrame, t.matricesPerFrame);
    w.VectorBlock(BakedMatrices, t.baked);
  }
  if (i + 1 < tracks.size()) w.Block(NextTrack, [&] { WriteTrack(w, tracks, i + 1); });
  w.End();
}

void WriteAnimationSet(Writer& w, const AnimationSet* set) {
  if (set) {
    w.TextBlock(SetName, set->name);
    w.IntBlock(SetFrameCount, set->frameCount);
    if (!set->tracks.empty()) w.Block(SetFirstTrack, [&] { WriteTrack(w, set->tracks, 0); });
  }
  w.End();
}

}  // namespace

std::vector<std::uint8_t> WriteObjectFile(const Object3D& object) {
  Writer w;
  w.Text(kMagic);
  w.Int(kVersion);
  w.Int(0);
  w.Int(0);
  w.Block(RootFrame, [&] { WriteFrame(w, object.rootFrame); });
  w.Block(AnimationSetList, [&] { WriteAnimationSet(w, object.animationSet.get()); });
  w.Block(CustomData, [&] {
    w.Int(static_cast<std::int32_t>(object.customData.size()));
    w.Raw(object.customData.data(), object.customData.size());
  });
  w.End();
  return w.Take();
}

}  // namespace vanta::object3d::vxm
