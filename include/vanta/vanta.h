// Vanta: a game engine driven by commands. A program calls commands one after another and
// addresses every resource by a number it chooses. Commands never throw and return no error
// codes: a failing command stores its error number in the error slot (SetErrorSlot) and returns
// a neutral value.
//
// A text a command returns is a new block made through CoreData::MemoryService; the command
// takes the program's previous text (or nullptr) as its first argument and frees it.
#pragma once

#include "vanta/arrays.h"
#include "vanta/bitmap.h"
#include "vanta/camera.h"
#include "vanta/collision.h"
#include "vanta/commands.h"
#include "vanta/core.h"
#include "vanta/csg.h"
#include "vanta/display.h"
#include "vanta/draw2d.h"
#include "vanta/effect.h"
#include "vanta/file.h"
#include "vanta/ftp.h"
#include "vanta/image.h"
#include "vanta/input.h"
#include "vanta/light.h"
#include "vanta/memory.h"
#include "vanta/mesh.h"
#include "vanta/multiplayer.h"
#include "vanta/music.h"
#include "vanta/particles.h"
#include "vanta/object.h"
#include "vanta/sound.h"
#include "vanta/sprite.h"
#include "vanta/system.h"
#include "vanta/terrain.h"
#include "vanta/text.h"
#include "vanta/vectors.h"
#include "vanta/world.h"
