#pragma once

// The preferences record lives beside the other saved records.
#include "shell/global.h"
