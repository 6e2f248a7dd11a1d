#include "kip/KipThing.h"
#include "platform/core/Node.h"
#include "platform/xml/Xml.h"
#include "shell/SoundSwitch.h"
#include "app/kit/SceneKit.h"  // breach
#include "lum/LumThing.h"  // breach
#include "platform/sdl/SdlHost.h"  // breach
#include "platform/json/JsonDetail.h"  // breach
#include "platform/fakes/Fakes.h"  // breach
#include <SDL.h>  // breach
#include <vector>
