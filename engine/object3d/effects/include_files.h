// Where the files an effect includes may come from: beside the file that includes them, and
// never outside the folder of the effect file the program loaded (an absolute name or one that
// climbs out with ".." opens nothing). A plain file name found nowhere there is looked up
// through the media path service, as the program's own file names are.
#pragma once

#include <string>

#include "platform/gfxutil/effect_include.h"

namespace vanta::object3d::effects {

// The opener for the includes of the effect file at `effectPath`.
gfxutil::IncludeOpener IncludeOpenerFor(const std::string& effectPath);

}  // namespace vanta::object3d::effects
