#include "shell/ZarGlobalMusic.h"
