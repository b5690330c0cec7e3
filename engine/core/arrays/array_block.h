// The array block shared by every array routine: where the flags and the storage of a block lie,
// which storage slot an element uses, and the release of element texts. Entries of the pointer
// table always point to distinct slots: slot s lies at Storage + s x ElementSize.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vanta/arrays.h"

namespace vanta::arrays {

inline constexpr std::uint32_t ListElementSizeLimit = 1'024'000;

// Offset of the storage from the handle in a block of `count` elements: the pointer table, the
// flags, then padding that keeps 8-byte elements (texts, 64-bit values) aligned.
std::size_t StorageOffset(std::uint32_t count);
std::uint8_t* Storage(ArrayHandle array);
std::uint32_t SlotOf(ArrayHandle array, std::uint32_t entry);  // storage slot of an entry
bool HoldsTexts(ArrayHandle array);

// Text elements: the char* in an element's storage.
char* TextOf(const void* element);
void SetTextOf(void* element, char* text);
void FreeTextOf(void* element);        // frees the element's text and clears it
void FreeAllTexts(ArrayHandle array);  // every element's text of a text array

void FreeBlock(ArrayHandle array);  // the allocation only; element texts stay

// A copy of the block with n more elements (see GrowArray); null, the array unchanged, when it
// cannot be made.
ArrayHandle GrowBlock(ArrayHandle array, std::uint32_t n);

}  // namespace vanta::arrays
