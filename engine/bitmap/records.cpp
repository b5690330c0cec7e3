// Bitmap records: number checks, the surfaces behind a number, creation, deletion and selection.
#include "engine/bitmap/bitmap_state.h"
#include "engine/display/services.h"

namespace vanta::bitmap {

namespace {

// Nulling both pointers after release means a repeated call on the same record releases nothing a
// second time.
void ReleaseSurfaces(BitmapRecord& record) {
  if (record.surface) record.surface->Release();
  if (record.depthSurface) record.depthSurface->Release();
  record.surface = record.depthSurface = nullptr;
}

// Unknown when there is no core or no back buffer.
gpu::Format BackBufferFormat() {
  const CoreData* core = State().core;
  const auto* back = core ? static_cast<gpu::Surface*>(core->BackBufferSurface) : nullptr;
  return back ? back->GetDesc().format : gpu::format::Unknown;
}

bool IsCurrent(int id) { return State().core && State().core->CurrentBitmap == id; }

// Uses MakeCurrent when bitmap 0's record exists. Otherwise it only points CoreData at the back
// buffer and leaves the device's targets alone.
void SelectScreen() {
  BitmapState& s = State();
  if (BitmapRecord* screen = s.bitmaps.Find(0)) {
    MakeCurrent(0, *screen);
  } else if (s.core) {
    s.core->CurrentSurface = s.core->BackBufferSurface;
    s.core->CurrentBitmap = 0;
  }
}

}  // namespace

BitmapRecord* Existing(int id) {
  // The unsigned cast makes negative ids fail the same test as ids that are too large.
  if (static_cast<std::uint32_t>(id) > kLargestNumber) {
    RaiseError(error::BadNumber);
    return nullptr;
  }
  BitmapRecord* record = State().bitmaps.Find(id);
  if (!record) RaiseError(error::Missing);
  return record;
}

bool InCreationRange(int id) {
  // Accepts only 1 through kLargestNumber. For id 0, subtracting 1 wraps to the largest unsigned
  // value, and negatives wrap too, so both fail.
  if (static_cast<std::uint32_t>(id) - 1 <= kLargestNumber - 1) return true;
  RaiseError(error::BadNumber);
  return false;
}

gpu::Surface* SurfaceOf(int id, const BitmapRecord& record) {
  // Bitmap 0 owns no surfaces, so the back buffer is read from CoreData at each call.
  if (id != 0) return record.surface;
  return State().core ? static_cast<gpu::Surface*>(State().core->BackBufferSurface) : nullptr;
}

gpu::Surface* DepthSurfaceOf(int id, const BitmapRecord& record) {
  if (id != 0) return record.depthSurface;
  return State().core ? static_cast<gpu::Surface*>(State().core->DepthSurface) : nullptr;
}

BitmapRecord* CreateRecord(int id, int width, int height, gpu::Format format) {
  BitmapState& s = State();
  // Whether the id was current must be read before DeleteRecord, because deleting moves the
  // selection to the screen. The new record then takes it back.
  const bool wasCurrent = s.bitmaps.Contains(id) && IsCurrent(id);
  if (s.bitmaps.Contains(id)) DeleteRecord(id);
  if (!s.device) return nullptr;
  auto record = std::make_unique<BitmapRecord>();
  if (width < 1 || height < 1 ||
      !gpu::Succeeded(s.device->CreateRenderTarget(static_cast<std::uint32_t>(width),
                                                   static_cast<std::uint32_t>(height), format,
                                                   true, record->surface))) {
    // By this point any old record of the same id is already gone, so failing here leaves the id
    // without a bitmap.
    ShowRuntimeError("Failed to create new bitmap");
    return nullptr;
  }
  // Without a depth format that matches the screen the bitmap goes without a depth surface.
  const gpu::Format depthFormat = display::FindDepthFormat(BackBufferFormat());
  // A missing depth surface is tolerated; MakeCurrent then binds a null depth-stencil surface for
  // this bitmap.
  if (depthFormat == gpu::format::Unknown ||
      !gpu::Succeeded(s.device->CreateDepthStencilSurface(static_cast<std::uint32_t>(width),
                                                          static_cast<std::uint32_t>(height),
                                                          depthFormat, record->depthSurface)))
    record->depthSurface = nullptr;
  record->width = width;
  record->height = height;
  // Depth comes from the format, so A8R8G8B8 records 32.
  record->depth = gpu::FormatBits(format);
  BitmapRecord& added = s.bitmaps.Add(id, std::move(record));
  if (wasCurrent) MakeCurrent(id, added);
  return &added;
}

void DeleteRecord(int id) {
  BitmapState& s = State();
  // Drawing must never reach a released surface: the screen takes over first.
  if (IsCurrent(id) && id != 0) SelectScreen();
  std::unique_ptr<BitmapRecord> record = s.bitmaps.Remove(id);
  // An id with no record removes nothing and releases nothing.
  if (record) ReleaseSurfaces(*record);
}

void DeleteAllRecords() {
  BitmapState& s = State();
  // The screen is selected while bitmap 0's record still exists. After Clear, CurrentBitmap stays
  // 0 with no record behind it until a new screen record is added.
  if (s.core && s.core->CurrentBitmap != 0) SelectScreen();
  for (auto& entry : s.bitmaps) ReleaseSurfaces(*entry.record);
  s.bitmaps.Clear();
}

void MakeCurrent(int id, const BitmapRecord& record) {
  BitmapState& s = State();
  gpu::Surface* surface = SurfaceOf(id, record);
  // The device is retargeted only when both the device and the surface exist, yet CoreData is
  // updated in every case, so CurrentSurface can become null.
  if (s.device && surface) {
    s.device->SetRenderTarget(0, surface);
    s.device->SetDepthStencilSurface(DepthSurfaceOf(id, record));
  }
  if (s.core) {
    s.core->CurrentSurface = surface;
    s.core->CurrentBitmap = id;
  }
}

}  // namespace vanta::bitmap
