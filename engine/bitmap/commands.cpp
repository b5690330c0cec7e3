// Bitmap commands that manage records: create, delete, select, queries, the default format and
// the reserved commands.
#include "engine/bitmap/bitmap_state.h"
#include "vanta/bitmap.h"

namespace vanta {

using bitmap::BitmapRecord;
using bitmap::Existing;
using bitmap::State;

// Only numbers 1 to 22 000 000 pass. The new bitmap is made current before the clear, so the clear
// fills its surface with transparent black rather than the previous target.
void CreateBitmap(int id, int width, int height) {
  if (!bitmap::InCreationRange(id)) return;
  BitmapRecord* record = bitmap::CreateRecord(id, width, height, State().defaultFormat);
  if (!record) return;
  bitmap::MakeCurrent(id, *record);
  State().device->Clear(0, nullptr, gpu::clear::Target, 0x00000000u, 1.0f, 0);
}

// Bitmap 0 fails the range check, so the screen cannot be deleted; the screen is made current
// afterwards whether or not the deleted bitmap was.
void DeleteBitmap(int id) {
  if (!bitmap::InCreationRange(id) || !Existing(id)) return;
  bitmap::DeleteRecord(id);
  if (BitmapRecord* screen = State().bitmaps.Find(0)) bitmap::MakeCurrent(0, *screen);
}

// Existing accepts 0, so the screen can be selected; a bad or missing number raises its error and
// leaves the current bitmap as it was.
void SetCurrentBitmap(int id) {
  if (const BitmapRecord* record = Existing(id)) bitmap::MakeCurrent(id, *record);
}

// Answers 0, the screen, while the state has no core data.
int GetCurrentBitmap() { return State().core ? State().core->CurrentBitmap : 0; }

int BitmapExist(int id) {
  // The unsigned cast sends negatives past the limit: -1 becomes 4 294 967 295 and raises 1001. A
  // missing number within range is not an error here.
  if (static_cast<std::uint32_t>(id) > bitmap::kLargestNumber) {
    RaiseError(bitmap::error::BadNumber);
    return 0;
  }
  return State().bitmaps.Contains(id) ? 1 : 0;
}

namespace {

// Field points to an int member of BitmapRecord; a missing record answers 0 after Existing has
// raised its error.
template <typename Field>
int Query(int id, Field field) {
  const BitmapRecord* record = Existing(id);
  return record ? record->*field : 0;
}

}  // namespace

int BitmapWidth(int id) { return Query(id, &BitmapRecord::width); }
int BitmapHeight(int id) { return Query(id, &BitmapRecord::height); }
int BitmapDepth(int id) { return Query(id, &BitmapRecord::depth); }
int BitmapMirrored(int id) { return Query(id, &BitmapRecord::mirrored); }
int BitmapFlipped(int id) { return Query(id, &BitmapRecord::flipped); }
int BitmapExist() { return BitmapExist(GetCurrentBitmap()); }
int BitmapWidth() { return BitmapWidth(GetCurrentBitmap()); }
int BitmapHeight() { return BitmapHeight(GetCurrentBitmap()); }
int BitmapDepth() { return BitmapDepth(GetCurrentBitmap()); }
int BitmapMirrored() { return BitmapMirrored(GetCurrentBitmap()); }
int BitmapFlipped() { return BitmapFlipped(GetCurrentBitmap()); }

void SetBitmapFormat(int format) {
  bitmap::BitmapState& s = State();
  // -1 takes the back buffer's format and leaves the default unchanged when there is no back
  // buffer; any other value is cast to a format unchecked.
  if (format != -1) {
    s.defaultFormat = static_cast<gpu::Format>(format);
  } else if (s.core && s.core->BackBufferSurface) {
    s.defaultFormat = static_cast<gpu::Surface*>(s.core->BackBufferSurface)->GetDesc().format;
  }
}

void ReservedBitmapCommand1() { RaiseError(bitmap::error::Reserved); }
void ReservedBitmapCommand2() { RaiseError(bitmap::error::Reserved); }

}  // namespace vanta
