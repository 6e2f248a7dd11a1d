#include "platform/json/Json.h"
#include <nlohmann/json.hpp>
