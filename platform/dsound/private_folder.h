// A folder only this user can enter, for the recordings the sound module keeps.
#pragma once

#include <string>

namespace vanta::dsound {

// Makes a new folder "<base>/<prefix>XXXXXX" with mode 0700 (mkdtemp); empty on failure.
std::string MakePrivateFolder(const std::string& base, const std::string& prefix);

}  // namespace vanta::dsound
