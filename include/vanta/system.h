// The system: libraries loaded into slots 1 ... 255 whose functions are called by name, the
// machine's memory, the Escape and system-key switches, the exit message, and the result list
// that enumeration commands (display modes, cards, fonts, controllers, folder entries, drives)
// fill. GetCoreData (vanta/core.h) gives a loaded library the engine's shared record.
//
// Library functions are called as C functions taking 0 ... 10 integer or pointer arguments and
// returning an integer; arguments and results are pointer-sized, so addresses pass whole.
// Functions with floating-point parameters or results cannot be called this way. A library named
// without a folder is searched where the system searches libraries.
//
// Errors: 9001 entry number below 1 or above the list's capacity, 9002 above its count, 9003
// texts read from a list without texts, 9004 values read from a list without values, 9005 the
// list is not valid; 9702 empty slot, 9703 slot in use, 9704 no such function, 9705 slot outside
// 1 ... 255. A library that cannot be loaded raises nothing and leaves the slot empty.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace vanta {

void LoadLibraryToSlot(const char* fileName, int slot);  // 9705, 9703
void FreeLibrarySlot(int slot);                          // 9705, 9702
int LibrarySlotExist(int slot);                          // 1 when the slot holds a library
int LibraryFunctionExist(int slot, const char* functionName);  // 1 when the library exports it
// Calls the function with count (0 ... 10) arguments from the array; another count calls
// nothing and answers 0.
std::intptr_t CallLibraryFunctionWithArray(int slot, const char* functionName,
                                           const std::intptr_t* arguments, int count);
// Calls the function with up to ten integer or pointer arguments, in the order given.
template <typename... Arguments>
  requires(sizeof...(Arguments) <= 10 &&
           ((std::is_integral_v<Arguments> || std::is_pointer_v<Arguments>) && ...))
std::intptr_t CallLibraryFunction(int slot, const char* functionName, Arguments... arguments) {
  [[maybe_unused]] auto word = [](auto value) {
    if constexpr (std::is_pointer_v<decltype(value)>)
      return reinterpret_cast<std::intptr_t>(value);
    else
      return static_cast<std::intptr_t>(value);
  };
  const std::intptr_t words[sizeof...(Arguments) + 1] = {word(arguments)..., 0};
  return CallLibraryFunctionWithArray(slot, functionName, words, sizeof...(Arguments));
}

int TotalPhysicalMemory();      // megabytes, rounded up
int AvailablePhysicalMemory();  // megabytes, rounded up
int DisplayMemory();            // megabytes the display driver reports; 0 when it does not say
void DisableEscapeKey();        // Escape no longer ends the program
void EnableEscapeKey();
void DisableSystemKeys();       // recorded in CoreData::SystemKeysEnabled
void EnableSystemKeys();
void SetExitMessage(const char* message, const char* caption);  // shown by ShowExitMessage

void EmptyResultList();                              // no entries; values -1, texts ""
int ResultListQuantity();                            // entries in the list
std::int32_t ResultListValueA(int entry);            // first value of entry 1 ... count
std::int32_t ResultListValueB(int entry);            // second value
std::int32_t ResultListValueC(int entry);            // third value
std::int32_t ResultListValueD(int entry);            // fourth value
char* ResultListText(char* previous, int entry);     // the entry's text

}  // namespace vanta
