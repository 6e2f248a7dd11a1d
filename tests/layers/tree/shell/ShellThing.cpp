#include "shell/ShellThing.h"
#include "platform/ui/Button.h"
#include "kip/KipThing.h"  // breach
#include "app/SceneRegistry.h"  // breach
