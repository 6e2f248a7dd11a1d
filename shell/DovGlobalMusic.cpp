#include "shell/DovGlobalMusic.h"
