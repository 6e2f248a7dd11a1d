#pragma once
#include "platform/services/ISpeech.h"
#include "shell/SettingsKeys.h"  // breach
#include "tarvo/Board.h"  // breach
#include "platform/espeak/EspeakSpeech.h"  // breach
#include <curl/curl.h>  // breach
