#pragma once
#include "engine/alpha/A.h"
