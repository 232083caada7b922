#pragma once
#include "game/gamma/G.h"
