// The memory-block module's runtime error numbers.
#pragma once

namespace vanta::memory::error {

// The 51xx numbers belong to this module. The others are raised by the array and media conversions
// under those kinds' own numbers.
inline constexpr int BlockOutOfRange = 5101;
inline constexpr int BlockExists = 5102;
inline constexpr int BlockMissing = 5103;
inline constexpr int CannotAllocate = 5104;
inline constexpr int PositionOutside = 5105;
inline constexpr int SizeBelowOne = 5106;
inline constexpr int ByteValueOutside = 5107;
inline constexpr int WordValueOutside = 5108;
// Raised when an array has no elements or an element size of zero; 109 covers a null or text
// array.
inline constexpr int ArrayWithoutElements = 53;
inline constexpr int NoArray = 109;
inline constexpr int BitmapOutOfRange = 1001, BitmapMissing = 1002;
inline constexpr int ImageOutOfRange = 501, ImageMissing = 502, ImageNotLockable = 507;
inline constexpr int SoundOutOfRange = 3001, SoundMissing = 3004;
inline constexpr int MeshOutOfRange = 7001, MeshMissing = 7003;
// Raised when a media module's data service is null.
inline constexpr int NotAvailable = 116;

}  // namespace vanta::memory::error
