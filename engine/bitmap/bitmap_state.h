// The bitmap module's records and state, and the helpers every bitmap command shares: number
// checks that raise the module's errors, the surface of a bitmap (bitmap 0 is the screen), record
// creation and deletion, and making a bitmap current.
#pragma once

#include <cstdint>

#include "engine/shared/id_list.h"
#include "platform/gpu/gpu.h"
#include "vanta/core.h"

namespace vanta::bitmap {

namespace error {
inline constexpr int BadNumber = 1001, Missing = 1002, LoadFailed = 1003, Reserved = 116;
}
inline constexpr std::uint32_t kLargestNumber = 22000000;

struct BitmapRecord {
  gpu::Surface* surface = nullptr;       // render target; none for bitmap 0
  gpu::Surface* depthSurface = nullptr;  // none for bitmap 0, or when no depth format fits
  std::int32_t width = 0, height = 0;
  std::int32_t depth = 0;  // bits per pixel of the surface's format
  std::int32_t mirrored = 0, flipped = 0, fade = 0;
};

struct BitmapState {
  gpu::Device* device = nullptr;
  gpu::Object* direct3D = nullptr;
  CoreData* core = nullptr;
  shared::IdList<BitmapRecord> bitmaps;
  gpu::Format defaultFormat = gpu::format::Unknown;  // of new bitmaps
  int defaultDepth = 0;                              // bits, from the back buffer at set-up
};

BitmapState& State();

// The record numbered `id` when 0 <= id <= 22 000 000 and it exists; otherwise raises 1001 or
// 1002 and answers null.
BitmapRecord* Existing(int id);
// True when 1 <= id <= 22 000 000; otherwise raises 1001.
bool InCreationRange(int id);

// The colour surface of a bitmap (the back buffer for bitmap 0) and its depth-stencil surface.
gpu::Surface* SurfaceOf(int id, const BitmapRecord& record);
gpu::Surface* DepthSurfaceOf(int id, const BitmapRecord& record);

// A new record of width x height in `format` under `id`, replacing any record of that number;
// null (after showing "Failed to create new bitmap") when the surface cannot be made. When the
// replaced record was current, the new one becomes current.
BitmapRecord* CreateRecord(int id, int width, int height, gpu::Format format);
// Releases and removes the record; the screen becomes current when it was.
void DeleteRecord(int id);
// Releases every record's surfaces and empties the list; the screen becomes current.
void DeleteAllRecords();
// Render target, depth-stencil surface, CurrentSurface and CurrentBitmap follow bitmap `id`.
void MakeCurrent(int id, const BitmapRecord& record);

}  // namespace vanta::bitmap
