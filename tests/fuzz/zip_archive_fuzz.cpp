// libFuzzer target for the ZIP reader: any bytes give a refused archive, or members whose names
// are safe and whose unpacked bytes have the size the directory declares, or a refused member.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/gfxutil/zip_archive.h"

using namespace vanta::gfxutil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto archive = ZipArchive::Open({data, data + size});
  if (!archive) return 0;
  for (const ZipEntry& entry : archive->Entries()) {
    if (!IsSafeZipName(entry.name)) std::abort();
    const auto bytes = archive->Read(entry);
    if (bytes && bytes->size() != entry.size) std::abort();
  }
  return 0;
}
