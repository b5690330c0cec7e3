// Memory blocks: numbered raw byte buffers 1 ... 257, zero-filled when made, read and written a
// byte, word, double word or float at a time (little-endian, at any position), copied between,
// and converted to and from bitmaps, images, sounds, meshes and arrays. A block's address stays
// valid until the block is freed, so a program may work on its bytes directly.
//
// Layouts (every header value a 32-bit little-endian integer):
//   pixel block (bitmaps, images): width, height, depth in bits, then the rows top first, each
//     width x depth/8 bytes, without padding, in the surface's own pixel format;
//   sound block: format tag (1 PCM), channels, samples per second, average bytes per second,
//     block alignment, bits per sample, extra format bytes, then the samples;
//   mesh block: vertex format code, bytes per vertex, vertex count, then the vertices of a
//     triangle list without indices;
//   array block: the array's elements in element order, no header.
//
// Errors: 5101 block outside 1 ... 257 (1 ... 255 for copies), 5102 block exists, 5103 no such
// block, 5104 no memory, 5105 position or range outside the block, 5106 size below 1, 5107 byte
// value outside 0 ... 255, 5108 word value outside 0 ... 65535; 53 array without elements, 109
// no array; the media modules' own numbers (1001/1002 bitmaps, 501/502/507 images, 3001/3004
// sounds, 7001/7003 meshes); 116 when the media module is not part of the engine. A block whose
// header does not match its size is refused with the media's "missing" number. A query answers
// 0 after an error.
#pragma once

#include <cstdint>

#include "vanta/arrays.h"

namespace vanta {

void MakeMemoryBlock(int block, std::int32_t size);      // a new zero-filled block
void DeleteMemoryBlock(int block);                       // frees it
int MemoryBlockExist(int block);                         // 1 when it exists
std::uintptr_t MemoryBlockPointer(int block);            // address of its first byte
std::int32_t MemoryBlockSize(int block);                 // bytes
// count bytes from source at sourcePosition to destination at destinationPosition, both blocks
// 1 ... 255; the ranges may overlap; a negative count copies nothing.
void CopyMemoryBlock(int source, int destination, std::int32_t sourcePosition,
                     std::int32_t destinationPosition, std::int32_t count);
void WriteMemoryBlockByte(int block, std::int32_t position, int value);            // 5107 outside 0 ... 255
void WriteMemoryBlockByte(int block, std::int32_t position, std::uint8_t value);   // low 8 bits
int ReadMemoryBlockByte(int block, std::int32_t position);                         // 0 ... 255
void WriteMemoryBlockWord(int block, std::int32_t position, int value);            // 5108 outside 0 ... 65535
void WriteMemoryBlockWord(int block, std::int32_t position, std::uint16_t value);  // low 16 bits
int ReadMemoryBlockWord(int block, std::int32_t position);                         // 0 ... 65535
void WriteMemoryBlockDword(int block, std::int32_t position, std::uint32_t value);
std::uint32_t ReadMemoryBlockDword(int block, std::int32_t position);
void WriteMemoryBlockFloat(int block, std::int32_t position, float value);
float ReadMemoryBlockFloat(int block, std::int32_t position);

// Conversions; a conversion into a block replaces a block of that number.
void MakeMemoryBlockFromBitmap(int block, int bitmap);  // bitmap 0 is the screen
void MakeBitmapFromMemoryBlock(int bitmap, int block);
void MakeMemoryBlockFromImage(int block, int image);
void MakeImageFromMemoryBlock(int image, int block);    // depths 16 and 32
void MakeMemoryBlockFromSound(int block, int sound);
void MakeSoundFromMemoryBlock(int sound, int block);    // PCM blocks
void MakeMemoryBlockFromMesh(int block, int mesh);
void MakeMeshFromMemoryBlock(int mesh, int block);
void ChangeMeshFromMemoryBlock(int mesh, int block);    // same as MakeMeshFromMemoryBlock
void MakeMemoryBlockFromArray(int block, ArrayHandle array);  // not text arrays
void MakeArrayFromMemoryBlock(ArrayHandle array, int block);  // fills the elements it has

}  // namespace vanta
