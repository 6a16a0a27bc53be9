// Everything the program uses of the platform layer.
#pragma once

#include "platform/backend.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/system.h"
#include "platform/types.h"
#include "platform/window.h"
