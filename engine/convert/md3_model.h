// MD3 models as objects. A character is a folder of three parts, lower.md3 (legs), upper.md3
// (torso, hung on the legs' tag_torso) and head.md3 (hung on the torso's tag_head), with
// animation.cfg and <part>_default.skin files; "models/hero.md3" names the folder models/hero.
// When that folder does not exist the named file is read alone (an item, a weapon).
//
// Every surface becomes a frame carrying an indexed mesh of vertex format 274 (the file's z-up
// axes made y-up by swapping the second and third) with one morph frame per frame of the object,
// each part placed on its tag at that frame. With an animation.cfg listing the usual ranges (up
// to LEGS_IDLE at least) the object's frames are the file's numbering: death animations move
// legs and torso, torso animations play over the first frame of LEGS_IDLE, leg animations under
// the first frame of TORSO_STAND, the head shows its first frame, and PlayObject(id, first,
// first + count - 1) plays a range of the file. Otherwise frame f is frame f of each part, a
// shorter part holding its last frame.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/object3d/records.h"

namespace vanta::convert {

// The object of the model `path` names; null when a part is missing or broken.
std::unique_ptr<object3d::Object3D> ReadMd3Model(const std::string& path);

// The object of one MD3 file's bytes, its pictures named by the skins' shader names.
std::unique_ptr<object3d::Object3D> ReadMd3(std::span<const std::uint8_t> bytes);

// Whether `path` names an MD3 character folder ("hero.md3" for the folder "hero").
bool IsMd3Folder(const std::string& path);

}  // namespace vanta::convert
