#include "shell/LumPlaySound.h"
