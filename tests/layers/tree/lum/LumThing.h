#pragma once
#include "LumOther.h"
#include "../kip/KipThing.h"  // breach
