#include "app/program/App.h"
#include "app/SceneRegistry.h"
#include "platform/sdl/SdlHost.h"
#include "platform/espeak/EspeakSpeech.h"
#include "platform/fakes/Harness.h"
#include "zar/ZarThing.h"
#include <SDL.h>
