#include "shell/VekGlobalMusic.h"
