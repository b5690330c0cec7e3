// The paths inside folder packs: the files a folder holds, as they are written into a pack, and
// the check that a path read from a pack stays beneath the folder it is unpacked into.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vanta::file {

struct PackedFile {
  std::string path;      // on disk
  std::string packName;  // relative, "\" between names
};

// The plain files beneath `folder`, depth first, each folder's entries in listing order.
// Symbolic links are left out, so a walk never leaves the tree or loops.
std::vector<PackedFile> FilesBeneath(const std::string& folder);

// The names of a relative pack path ("\" or "/" between them); nullopt for a path that is
// empty, absolute, names a drive ("C:"), or holds an empty, "." or ".." name.
std::optional<std::vector<std::string>> SafeRelativeNames(std::string_view packName);

}  // namespace vanta::file
