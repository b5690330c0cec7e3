// Arrays, the data list and the operator routines: the library that generated program code calls
// for what it does not do inline. Arrays of up to nine dimensions live in one self-describing
// block; one-dimensional arrays also serve as lists, stacks and queues; arrays are saved to files
// and loaded back; the data list is what read statements walk; the operator and conversion
// routines give every value type of the language its exact rules.
//
// Array block: [ArrayHeader, 56 bytes][pointer table: count pointers][flags: count bytes]
// [padding to 8][storage: count x ElementSize bytes, zero when made]. The handle is the address
// of the pointer table; entry i holds the address of element i's data, so the table gives the
// element order and list operations move entries, never data. Routines that return a handle may
// move the array (growth reallocates): store the result. Given a null handle every routine does
// nothing and returns null (IndexIsValid and HighestIndex 0).
//
// Errors go to the error slot: 52 position out of range, 54 array file of a kind above 8, 55 list
// operation on an array that is not one-dimensional or whose elements exceed 1,024,000 bytes,
// 104 array file cannot be created, 105 array file cannot be opened. The array is left as it was.
//
// Texts are zero-terminated single-byte strings made and freed through CoreData::MemoryService;
// a routine that returns a text takes the destination's previous text first and frees it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vanta {

// ---------------------------------------------------------------------------------------------
// Arrays

using ArrayHandle = void**;  // the element pointer table; the header lies just before it

// Element kinds; a type's element code is ElementSize x 10 + kind (integer 40, float 41, text 82,
// byte 13, word 24, dword 45, 64-bit float 86, 64-bit integer 87). Kinds 8 and 9 are free for
// other element layouts; only kinds 0-8 go to files.
enum ArrayElementKind : std::uint32_t {
  IntegerKind,
  FloatKind,
  TextKind,
  ByteKind,
  WordKind,
  DwordKind,
  DoubleKind,
  LongKind
};
inline constexpr std::uint32_t TextElementSize = sizeof(char*);  // a text element holds a char*

struct ArrayHeader {
  std::uint32_t DimensionProducts[9];  // Pk = extents of dimensions 0..k multiplied; 0 after a gap
  std::uint32_t Reserved;              // zero when made, carried over when the array grows
  std::uint32_t ElementCount;
  std::uint32_t ElementSize;  // bytes per element
  std::uint32_t ElementKind;  // 0-9; TextKind elements hold a char* (or null)
  std::int32_t CurrentIndex;  // the list index; -1 stands before the first element
};
static_assert(sizeof(ArrayHeader) == 56);

ArrayHeader* HeaderOf(ArrayHandle array);       // the header of a (non-null) array
std::uint8_t* ElementFlags(ArrayHandle array);  // count bytes, 1 for every slot made; unread here
// A block of `count` zeroed elements, index 0, products 0; null when the size does not fit, the
// allocation fails, the size is 0, or a text kind's size is not TextElementSize.
ArrayHandle CreateArrayBlock(std::uint32_t count, std::uint32_t elementSize, std::uint32_t kind);
// A new array; each d is the highest index of a dimension, 0 for an absent one (dimension 0 is
// always present); null when the element count does not fit in 32 bits (no error).
ArrayHandle DeclareArray(std::uint32_t code, std::uint32_t d0, std::uint32_t d1 = 0,
                         std::uint32_t d2 = 0, std::uint32_t d3 = 0, std::uint32_t d4 = 0,
                         std::uint32_t d5 = 0, std::uint32_t d6 = 0, std::uint32_t d7 = 0,
                         std::uint32_t d8 = 0);
// The array with new extents, keeping the elements whose indices fit both shapes; unchanged when
// the code differs from the array's or the new shape cannot be made; DeclareArray for no array.
ArrayHandle RedeclareArray(ArrayHandle array, std::uint32_t code, std::uint32_t d0,
                           std::uint32_t d1 = 0, std::uint32_t d2 = 0, std::uint32_t d3 = 0,
                           std::uint32_t d4 = 0, std::uint32_t d5 = 0, std::uint32_t d6 = 0,
                           std::uint32_t d7 = 0, std::uint32_t d8 = 0);
ArrayHandle ReleaseArray(ArrayHandle array);  // frees the array and its texts; null
// n more elements at the end of the element order; index 0; unchanged when the count would
// pass 32 bits or memory runs out.
ArrayHandle GrowArray(ArrayHandle array, std::uint32_t n);

// The index
ArrayHandle SeekFirst(ArrayHandle array);      // index 0
ArrayHandle SeekLast(ArrayHandle array);       // index of the last element, -1 when empty
ArrayHandle SeekNext(ArrayHandle array);       // one on, stopping one past the last element
ArrayHandle SeekPrevious(ArrayHandle array);   // one back, stopping at -1 (before the first)
int IndexIsValid(ArrayHandle array);           // 1 when the index names an element
std::int32_t HighestIndex(ArrayHandle array);  // element count - 1

// Lists, stacks and queues (one-dimensional arrays only, else error 55). Adding puts the index
// on the (first) new element; n below 1 counts as 1.
ArrayHandle ListAppend(ArrayHandle array);                       // a new last element
ArrayHandle ListAppendMany(ArrayHandle array, std::int32_t n);   // n new last elements
ArrayHandle ListPrepend(ArrayHandle array);                      // a new first element
ArrayHandle ListPrependMany(ArrayHandle array, std::int32_t n);  // n new first elements
ArrayHandle ListInsertAt(ArrayHandle array, std::int32_t at);    // before element `at` (else 52)
void ListRemoveAt(ArrayHandle array, std::int32_t at);           // removes element `at` (else 52)
void ListRemoveCurrent(ArrayHandle array);                       // removes the element at the index
void ListClear(ArrayHandle array);         // no elements left, index 0 (any array)
ArrayHandle StackPush(ArrayHandle array);  // a new last element
void StackPop(ArrayHandle array);          // removes the last; index on the new last
ArrayHandle QueuePush(ArrayHandle array);  // a new last element
void QueuePop(ArrayHandle array);          // removes the first; index 0

// Array files: text arrays as lines ending in CR LF; other kinds as little-endian kind, count,
// (index, element bytes) records in element order and the index -1. Loading a non-text file
// whose kind or count differs from the array's changes nothing.
void SaveArrayFile(const char* fileName, ArrayHandle array);  // 104 when it cannot be written
void LoadArrayFile(const char* fileName, ArrayHandle array);  // 105 when it cannot be opened

// ---------------------------------------------------------------------------------------------
// The data list: 10-byte items, a tag byte (1 number, 2 text), a byte not read, then the number
// as a 64-bit float or the address of a zero-terminated text, both unaligned.

inline constexpr std::size_t DataItemSize = 10;
inline constexpr std::uint8_t DataNumberTag = 1, DataTextTag = 2;

void DataAttach(const void* start, const void* end);  // the items; `end` is one past the last
void DataRewind();                                    // back to the first item
void DataRewindTo(const void* item);                  // to that item (null: the first)
double DataReadNumber();             // the number at the cursor, else 0; moves on one item
float DataReadNumberAsFloat();       // the same, rounded to a float
char* DataReadText(char* previous);  // the text at the cursor, else ""; moves on one item

// ---------------------------------------------------------------------------------------------
// Memory routines, through the allocator behind CoreData::MemoryService

void* AllocateMemory(std::size_t size);  // a new block; null for size 0 or no memory
void FreeMemory(void* block);            // null is ignored
void FillMemory(void* block, int value, std::size_t length);                 // memset
void CopyMemory(void* destination, const void* source, std::size_t length);  // memmove

// ---------------------------------------------------------------------------------------------
// Operators. Comparisons answer 1 or 0; the order of a family is the order of this enum.

enum class Comparison : int { Equal, Greater, Less, NotEqual, GreaterOrEqual, LessOrEqual };

int CompareDwords(Comparison op, std::uint32_t a, std::uint32_t b);  // unsigned
int CompareFloats(Comparison op, float a, float b);
int CompareDoubles(Comparison op, double a, double b);
int CompareLongs(Comparison op, std::int64_t a, std::int64_t b);  // signed
int CompareTexts(Comparison op, const char* a, const char* b);    // byte-wise; null reads as ""

double PowerInteger(std::int32_t base, std::int32_t exponent);        // in 64-bit floats
std::uint8_t PowerByte(std::uint8_t base, std::uint8_t exponent);     // truncated, low 8 bits
std::uint16_t PowerWord(std::uint16_t base, std::uint16_t exponent);  // truncated, low 16 bits
double PowerDword(std::uint32_t base, std::uint32_t exponent);        // operands unsigned
float PowerFloat(float base, float exponent);                         // in 64-bit floats, rounded
float PowerDouble(double base, double exponent);                      // rounded to a float
double PowerLong(std::int64_t base, std::int64_t exponent);           // in 64-bit floats

float MultiplyFloats(float a, float b);
float AddFloats(float a, float b);
float SubtractFloats(float a, float b);
float DivideFloats(float a, float b);    // 0 for a divisor of 0
float FloatRemainder(float a, float b);  // fmod; 0 for a divisor of 0
double MultiplyDoubles(double a, double b);
double AddDoubles(double a, double b);
double SubtractDoubles(double a, double b);
std::int64_t MultiplyLongs(std::int64_t a, std::int64_t b);  // two's complement, wrapping
std::int64_t AddLongs(std::int64_t a, std::int64_t b);       // wrapping
std::int64_t SubtractLongs(std::int64_t a, std::int64_t b);  // wrapping
std::int64_t DivideLongs(std::int64_t a, std::int64_t b);  // toward zero; 0 for /0; MIN / -1 = MIN

char* ConcatenateTexts(char* previous, const char* first, const char* second);  // first + second
char* AssignText(char* previous, const char* source);  // a copy of source (null stays null)
char* ReleaseText(char* text);                         // frees the text; null

// ---------------------------------------------------------------------------------------------
// Conversions. Floating values truncate toward zero to a 64-bit integer (NaN and values beyond
// its range give -2^63), then keep the low bits of the target. Narrower integer sources pass in
// widened: byte, word and dword with zeros, integer with its sign.

std::uint8_t DoubleToByte(double value);
std::uint16_t DoubleToWord(double value);
std::uint32_t DoubleToDword(double value);
std::int32_t DoubleToInteger(double value);
std::int64_t DoubleToLong(double value);
std::uint32_t FloatToDword(float value);         // 4,294,967,296 and above give 4,294,967,295
std::uint8_t LongToByte(std::int64_t value);     // low 8 bits
std::uint16_t LongToWord(std::int64_t value);    // low 16 bits
std::uint32_t LongToDword(std::int64_t value);   // low 32 bits
std::int32_t LongToInteger(std::int64_t value);  // low 32 bits
float LongToFloat(std::int64_t value);           // nearest float
double LongToDouble(std::int64_t value);         // nearest 64-bit float
float DoubleToFloat(double value);               // nearest float

}  // namespace vanta
