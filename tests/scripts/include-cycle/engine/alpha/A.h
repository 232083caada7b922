#pragma once
#include "engine/beta/B.h"
