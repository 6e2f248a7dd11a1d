#include "app/kit/SceneKit.h"
#include "kip/KipThing.h"
#include "zar/ZarThing.h"
#include "platform/xml/Xml.h"
#include "app/program/App.h"  // breach
#include "platform/ads/SimulatedAds.h"  // breach
#include <SDL.h>  // breach
