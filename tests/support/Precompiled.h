#pragma once

#include "../../cmake/Precompiled.h"

// As the library's own flags say, which a precompiled header does not get.
#define GTEST_HAS_PTHREAD 1
#include <gmock/gmock.h>
#include <gtest/gtest.h>
