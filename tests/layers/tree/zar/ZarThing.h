#pragma once
#include "platform/xml/Xml.h"
#include "platform/json/Json.h"
#include <pugixml.hpp>  // breach
