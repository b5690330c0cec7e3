// X files into objects.
#include "engine/convert/x/x_reader.h"

#include <algorithm>
#include <new>

#include "engine/convert/key_deltas.h"
#include "engine/convert/model_limits.h"
#include "engine/convert/x/x_mesh.h"
#include "engine/convert/x/x_numbers.h"
#include "engine/object3d/build.h"
#include "engine/object3d/hierarchy.h"

namespace vanta::convert {

using namespace object3d;
using x::XObject;

namespace {

// Animation key types of the file.
enum KeyType : std::uint32_t { kRotation = 0, kScale = 1, kPosition = 2, kMatrix = 4 };

// Builds one Object3D from the top-level objects: frames and meshes add frames in file order, one
// animation set is attached, and Take hands out the result.
class Builder {
 public:
  // Named top-level Material objects form the table that meshes resolve their references through;
  // a later one with the same name replaces an earlier one.
  explicit Builder(const std::vector<XObject>& top) {
    for (const XObject& o : top)
      if (IsType(o, "Material") && !o.name.empty()) materials_[o.name] = &o;
  }

  // Recursion follows the nesting, which the parser's depth limit bounds. The first failing child
  // fails this frame and, through ReadXFile, the whole file.
  bool AddFrame(const XObject& x, object3d::Frame* parent) {
    object3d::Frame& frame = Add(x.name, parent);
    for (const XObject& c : x.children) {
      if (IsType(c, "FrameTransformMatrix")) {
        x::Numbers n(c.numbers);
        frame.restMatrix = n.Matrix();
        if (!n.Ok()) return false;
      } else if (IsType(c, "Mesh")) {
        // A frame holds one mesh. A further Mesh goes into a child frame named after the mesh, or
        // after the frame plus "_mesh" when the mesh has no name.
        object3d::Frame* into =
            frame.mesh ? &Add(c.name.empty() ? x.name + "_mesh" : c.name, &frame) : &frame;
        if (!AddMesh(c, into)) return false;
      } else if (IsType(c, "Frame")) {
        if (!AddFrame(c, &frame)) return false;
      }
    }
    return true;
  }

  bool AddMesh(const XObject& x, object3d::Frame* into) {
    // A Mesh outside any frame gets a frame of its own, added with no parent.
    if (!into) into = &Add(x.name.empty() ? "mesh" : x.name, nullptr);
    // budget_ is shared by every mesh, so all the file's meshes together stay within
    // kMaxModelVertexBytes.
    into->mesh = x::BuildMesh(x, materials_, budget_);
    return into->mesh != nullptr;
  }

  bool AddAnimationSet(const XObject& x) {
    auto set = std::make_unique<object3d::AnimationSet>();
    set->name = x.name;
    for (const XObject& a : x.children) {
      if (!IsType(a, "Animation")) continue;
      Animation& track = set->tracks.emplace_back();
      // The track names its frame by reference, or else by the name of a nested Frame.
      if (!a.references.empty()) track.name = a.references.front();
      for (const XObject& c : a.children) {
        if (IsType(c, "Frame") && track.name.empty()) track.name = c.name;
        if (IsType(c, "AnimationOptions")) {
          x::Numbers n(c.numbers);
          // The first value is skipped. A second value of 1 selects interpolation 1; any other
          // value selects 0.
          n.Uint();
          track.interpolation = n.Uint() == 1 ? 1 : 0;
        }
        // frameCount ends up as the largest key time seen across all tracks.
        if (IsType(c, "AnimationKey") && !Keys(c, track, set->frameCount)) return false;
      }
    }
    object_->animationSet = std::move(set);
    return true;
  }

  std::unique_ptr<Object3D> Take() {
    // Null when nothing added a root frame, which is the case when the file had no frame or mesh.
    return object_->rootFrame ? std::move(object_) : nullptr;
  }

 private:
  object3d::Frame& Add(const std::string& name, object3d::Frame* parent) {
    // object_->frames owns the frames through unique_ptr, so the returned reference stays valid as
    // more frames are added.
    auto frame = NewFrame(name, nullptr);
    object3d::Frame& added = *frame;
    AppendChild(*object_, parent, added);
    object_->frames.push_back(std::move(frame));
    return added;
  }

  static bool Keys(const XObject& x, Animation& track, std::int32_t& frameCount) {
    x::Numbers n(x.numbers);
    const std::uint32_t type = n.Uint();
    // Count(3) bounds the key count by the remaining values at three per key, the fewest a key can
    // take.
    const std::uint32_t count = n.Count(3);
    for (std::uint32_t k = 0; k < count && n.Ok(); ++k) {
      const std::uint32_t time = n.Uint();
      const std::uint32_t values = n.Uint();
      // Times above the int32 range are clamped before they are compared with frameCount.
      frameCount = std::max(frameCount, static_cast<std::int32_t>(std::min(time, 0x7FFFFFFFu)));
      if (type == kRotation && values == 4) {
        const float w = n.Float(), qx = n.Float(), qy = n.Float(), qz = n.Float();
        // The vector part is stored negated, with w last.
        track.rotationKeys.push_back({time, -qx, -qy, -qz, w});
      } else if ((type == kScale || type == kPosition) && values == 3) {
        auto& keys = type == kScale ? track.scaleKeys : track.positionKeys;
        keys.push_back({time, n.Vector(), {}});
      } else if (type == kMatrix && values == 16) {
        track.matrixKeys.push_back({time, n.Matrix(), {}});
      } else {
        return false;
      }
    }
    // The deltas are set only after every key has been read.
    SetPositionDeltas(track.positionKeys);
    SetPositionDeltas(track.scaleKeys);
    SetMatrixDeltas(track.matrixKeys);
    return n.Ok();
  }

  std::unique_ptr<Object3D> object_ = std::make_unique<Object3D>();
  x::MaterialTable materials_;
  std::size_t budget_ = kMaxModelVertexBytes;
};

}  // namespace

std::unique_ptr<Object3D> ReadXFile(std::span<const std::uint8_t> bytes) {
  try {
    std::vector<XObject> top;
    if (!x::ParseXFile(bytes, top)) return nullptr;
    Builder builder(top);
    bool animated = false;  // only the first set is kept
    for (const XObject& o : top) {
      bool ok = true;
      if (IsType(o, "Frame")) ok = builder.AddFrame(o, nullptr);
      else if (IsType(o, "Mesh")) ok = builder.AddMesh(o, nullptr);
      else if (IsType(o, "AnimationSet") && !animated) ok = animated = builder.AddAnimationSet(o);
      // A failing AnimationSet also makes ok false and so fails the file. The first set that
      // succeeds sets animated, and later sets are skipped.
      if (!ok) return nullptr;
    }
    return builder.Take();
  } catch (const std::bad_alloc&) {
    // An allocation failure anywhere in building gives a null result, like any other broken file.
    return nullptr;
  }
}

}  // namespace vanta::convert
