#include "shell/LumGlobalMusic.h"
