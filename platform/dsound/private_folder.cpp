// Private folders through mkdtemp.
#include "platform/dsound/private_folder.h"

#include <stdlib.h>

#include <vector>

namespace vanta::dsound {

std::string MakePrivateFolder(const std::string& base, const std::string& prefix) {
  const std::string pattern = base + "/" + prefix + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  return mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

}  // namespace vanta::dsound
