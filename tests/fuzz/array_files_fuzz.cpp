// libFuzzer target for the readers of outside bytes in the array library: array files loaded
// into arrays of every kind (then saved and loaded again, which must give the same elements),
// and data lists walked past their ends. A third mode drives the list operations against a
// reference list, since loading and re-packing share the block layout.
//
// The first input byte picks the mode and the array; the rest is the file or the list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/memory_service.h"
#include "tests/fuzz/scratch_file.h"
#include "vanta/arrays.h"
#include "vanta/core.h"

namespace {

using namespace vanta;

std::int32_t errorSlot = 0;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

fuzz::ScratchFile scratch;  // the file the loads and saves go through

std::string TextOf(ArrayHandle array, std::uint32_t entry) {
  const char* text;
  std::memcpy(&text, array[entry], sizeof text);
  return text ? text : "";
}

// The element bytes in element order, texts by their contents; also touches every element.
std::vector<std::string> Elements(ArrayHandle array) {
  std::vector<std::string> elements;
  const ArrayHeader& header = *HeaderOf(array);
  for (std::uint32_t i = 0; i < header.ElementCount; ++i)
    elements.push_back(header.ElementKind == TextKind
                           ? TextOf(array, i)
                           : std::string(static_cast<const char*>(array[i]), header.ElementSize));
  return elements;
}

// Load the bytes as an array file, then check that saving and loading keeps the elements.
void LoadFile(std::uint8_t selector, const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint32_t codes[] = {40, 41, 82, 13, 24, 45, 86, 87, 128, 49};
  const std::uint32_t code = codes[selector % 10];
  const std::uint32_t highest = (selector / 10) % 8;
  ArrayHandle array = DeclareArray(code, highest);
  scratch.Write(data, size);
  LoadArrayFile(scratch.Path(), array);
  const std::vector<std::string> loaded = Elements(array);
  SaveArrayFile(scratch.Path(), array);
  ArrayHandle again = DeclareArray(code, highest);
  LoadArrayFile(scratch.Path(), again);
  if (code % 10 != 9) Require(Elements(again) == loaded);
  ReleaseArray(array);
  ReleaseArray(again);
}

// Walk the bytes as a data list in a block of exactly their size. Text items get the address of
// a real text: generated code, not the outside, supplies those.
void WalkDataList(std::uint8_t selector, const std::uint8_t* data, std::size_t size) {
  auto* list = static_cast<std::uint8_t*>(std::malloc(size ? size : 1));
  if (size) std::memcpy(list, data, size);
  static const char* texts[] = {"", "text", nullptr};
  for (std::size_t at = 0; at + DataItemSize <= size; at += DataItemSize)
    if (list[at] == DataTextTag)
      std::memcpy(list + at + 2, &texts[list[at + 1] % 3], sizeof(char*));
  DataAttach(list, list + size);
  char* text = nullptr;
  const std::size_t reads = size / DataItemSize + 3;
  for (std::size_t i = 0; i < reads; ++i) {
    if ((selector >> (i % 8)) & 1) {
      text = DataReadText(text);
      Require(text != nullptr);
    } else {
      const double number = DataReadNumber();
      (void)number;
    }
    if (i == reads / 2)
      DataRewindTo(i % 2 ? list + DataItemSize * (selector % (size / DataItemSize + 1)) : nullptr);
  }
  core::Free(text);
  DataAttach(nullptr, nullptr);
  std::free(list);
}

// Each byte is one list operation on an integer list; every element holds the number of the
// operation that made it, and the list must match a reference list after each step.
void DriveListOperations(const std::uint8_t* data, std::size_t size) {
  ArrayHandle array = DeclareArray(40, 0);
  StackPop(array);
  std::vector<std::int32_t> model;
  for (std::size_t step = 0; step < size; ++step) {
    const std::uint8_t op = data[step];
    const std::int32_t count = static_cast<std::int32_t>(model.size());
    const std::int32_t position = static_cast<std::int32_t>(op >> 3) - 2;  // -2 .. 29
    const bool inside = position >= 0 && position < count;
    const std::int32_t made = static_cast<std::int32_t>(step) + 1;
    switch (op & 7) {
      case 0:
        array = ListAppend(array);
        model.push_back(made);
        break;
      case 1:
        array = ListPrepend(array);
        model.insert(model.begin(), made);
        break;
      case 2:
        array = ListAppendMany(array, position % 4);
        model.insert(model.end(), position % 4 > 0 ? position % 4 : 1, 0);
        break;
      case 3:
        array = ListInsertAt(array, position);
        if (inside) model.insert(model.begin() + position, made);
        break;
      case 4:
        ListRemoveAt(array, position);
        if (inside) model.erase(model.begin() + position);
        break;
      case 5:
        StackPop(array);
        if (count) model.pop_back();
        break;
      case 6:
        QueuePop(array);
        if (count) model.erase(model.begin());
        break;
      case 7:
        ListClear(array);
        model.clear();
        break;
    }
    const std::int32_t index = HeaderOf(array)->CurrentIndex;
    if ((op & 7) <= 3 && index >= 0 && index < static_cast<std::int32_t>(model.size()) &&
        model[index] == made)
      std::memcpy(array[index], &made, sizeof made);
    Require(HeaderOf(array)->ElementCount == model.size());
    for (std::uint32_t i = 0; i < model.size(); ++i) {
      std::int32_t value;
      std::memcpy(&value, array[i], sizeof value);
      Require(value == model[i]);
    }
  }
  ReleaseArray(array);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  SetErrorSlot(&errorSlot);
  const std::uint8_t selector = data[0];
  switch (selector % 3) {
    case 0:
      LoadFile(static_cast<std::uint8_t>(selector / 3), data + 1, size - 1);
      break;
    case 1:
      WalkDataList(static_cast<std::uint8_t>(selector / 3), data + 1, size - 1);
      break;
    case 2:
      DriveListOperations(data + 1, std::min<std::size_t>(size - 1, 512));
      break;
  }
  return 0;
}
