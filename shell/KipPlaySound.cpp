#include "shell/KipPlaySound.h"
