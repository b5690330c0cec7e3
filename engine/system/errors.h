// The system module's runtime error numbers.
#pragma once

namespace vanta::system::error {

inline constexpr int EntryOutOfRange = 9001;
inline constexpr int EntryBeyondCount = 9002;
inline constexpr int NoTexts = 9003;
inline constexpr int NoValues = 9004;
inline constexpr int ListNotValid = 9005;
inline constexpr int SlotEmpty = 9702;
inline constexpr int SlotInUse = 9703;
inline constexpr int NoSuchFunction = 9704;
inline constexpr int SlotOutOfRange = 9705;

}  // namespace vanta::system::error
