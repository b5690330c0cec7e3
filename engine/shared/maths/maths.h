// The engine's maths library: vectors, matrices, quaternions and planes with the conventions
// described in types.h. Depends on nothing but <cmath>.
#pragma once

#include "engine/shared/maths/camera.h"
#include "engine/shared/maths/matrix.h"
#include "engine/shared/maths/plane.h"
#include "engine/shared/maths/quaternion.h"
#include "engine/shared/maths/transform.h"
#include "engine/shared/maths/types.h"
#include "engine/shared/maths/vector.h"
