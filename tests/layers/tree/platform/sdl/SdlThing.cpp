#include "platform/sdl/SdlThing.h"
#include "platform/core/Engine.h"
#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include "platform/download/CurlDownload.h"  // breach
#include <nlohmann/json.hpp>  // breach
