#pragma once

// The stem-cell balance record lives beside the other saved records.
#include "shell/global.h"
