#include "shell/KipGlobalMusic.h"
