// Finding the face file for a request through fontconfig.
#pragma once

#include <string>
#include <vector>

#include "platform/font/font.h"

namespace vanta::font {

struct FaceChoice {
  std::string file;
  int index = 0;              // face within the file
  std::string family;
  bool emboldenNeeded = false;  // bold asked for, the face found is not
  bool slantNeeded = false;     // italic asked for, the face found is upright
};

// False when fontconfig finds no face at all.
bool ChooseFace(const FontRequest& request, FaceChoice& choice);

}  // namespace vanta::font
