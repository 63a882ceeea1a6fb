// All that is needed to draw: contexts and their objects, blits, fills, lines and text.
#pragma once

#include "platform/graphics/device_context.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/scoped.h"
#include "platform/graphics/text.h"
