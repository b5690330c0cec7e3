// Memory blocks to and from numbered files, through the memory-block module's services. Sizes
// read from a file are used only when the file holds that many bytes.
#include <algorithm>
#include <limits>

#include "engine/file/errors.h"
#include "engine/file/file_state.h"
#include "engine/file/stream_values.h"
#include "engine/memory/errors.h"
#include "engine/memory/services.h"
#include "vanta/file.h"

namespace vanta {

namespace {

// The checks every transfer starts with: the file number, that it is open, the block number.
file::OpenFile* TransferFile(int fileNumber, int block) {
  if (!file::InRange(fileNumber)) {
    RaiseError(file::error::NumberOutOfRange);
    return nullptr;
  }
  file::OpenFile* slot = file::OpenNumber(fileNumber);
  if (!slot) {
    RaiseError(file::error::NumberNotOpen);
    return nullptr;
  }
  if (static_cast<std::uint32_t>(block) - 1u >= memory::HighestCopiedBlock) {
    RaiseError(memory::error::BlockOutOfRange);
    return nullptr;
  }
  return slot;
}

void ReadIntoNewBlock(file::OpenFile& in, int block, std::int32_t size, std::uint64_t wanted) {
  unsigned char* data = memory::ReplaceMemoryBlock(block, size);
  if (!data) return;
  if (wanted > 0 && in.stream.Read(data, static_cast<std::size_t>(wanted)) == 0)
    RaiseError(file::error::CannotRead);
}

void WriteBlock(int fileNumber, int block, bool sized) {
  file::OpenFile* out = TransferFile(fileNumber, block);
  if (!out) return;
  const unsigned char* data = memory::MemoryBlockPointerOrNull(block);
  if (!data) {
    RaiseError(memory::error::BlockMissing);
    return;
  }
  const std::int32_t size = memory::MemoryBlockSizeOrZero(block);
  const bool written = (!sized || file::WriteLittleEndian(*out, static_cast<std::uint32_t>(size))) &&
                       out->stream.Write(data, static_cast<std::size_t>(size));
  if (!written) RaiseError(file::error::CannotWrite);
}

}  // namespace

void ReadSizedMemoryBlock(int fileNumber, int block) {
  file::OpenFile* in = TransferFile(fileNumber, block);
  if (!in) return;
  std::uint32_t size = 0;
  if (!file::ReadLittleEndian(*in, size) || size > in->stream.Remaining() ||
      size > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    RaiseError(file::error::CannotRead);
    return;
  }
  ReadIntoNewBlock(*in, block, static_cast<std::int32_t>(size), size);
}

// The block is as large as the whole file; what lies after the reading position fills it from
// its start, the rest stays zero.
void ReadWholeFileToMemoryBlock(int block, int fileNumber) {
  file::OpenFile* in = TransferFile(fileNumber, block);
  if (!in) return;
  const std::uint64_t size = in->stream.Size();
  if (size == 0 || size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    RaiseError(file::error::CannotRead);
    return;
  }
  ReadIntoNewBlock(*in, block, static_cast<std::int32_t>(size),
                   std::min(size, in->stream.Remaining()));
}

void WriteSizedMemoryBlock(int fileNumber, int block) { WriteBlock(fileNumber, block, true); }

void WriteMemoryBlockBytes(int fileNumber, int block) { WriteBlock(fileNumber, block, false); }

}  // namespace vanta
