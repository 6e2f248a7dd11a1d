#include "shell/VekPlaySound.h"
