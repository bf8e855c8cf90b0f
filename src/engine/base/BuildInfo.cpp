/*
 * Gives the build's macros external linkage as constants; without the header's `extern`, these
 * const pointers would stay private here.
 */
#include "engine/base/BuildInfo.h"

namespace varnock::build {

const char* const Version = VARNOCK_VERSION;
const char* const ContentDir = VARNOCK_CONTENT;
const char* const TitleFont = VARNOCK_FONT_TITLE;
const char* const BodyFont = VARNOCK_FONT_BODY;
const char* const BodyBoldFont = VARNOCK_FONT_BODY_BOLD;
const char* const IconFont = VARNOCK_FONT_ICONS;

}  // namespace varnock::build
