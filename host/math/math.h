#pragma once
// Everything in the math module in one include.
#include "host/math/color.h"
#include "host/math/mathf.h"
#include "host/math/matrix4x4.h"
#include "host/math/quaternion.h"
#include "host/math/random.h"
#include "host/math/rect.h"
#include "host/math/vector.h"
