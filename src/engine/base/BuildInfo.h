#pragma once

// What CMake knew when it configured the build.
namespace varnock::build {

extern const char* const Version;
extern const char* const ContentDir;

// Font files.
extern const char* const TitleFont;
extern const char* const BodyFont;
extern const char* const BodyBoldFont;
extern const char* const IconFont;

}  // namespace varnock::build
