// The vocabulary that nearly every component and system is written in.
#pragma once

#include "engine/base/Lists.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Text.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/Shared.h"
#include "engine/runtime/Time.h"
