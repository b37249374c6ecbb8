/*
 * Shares the file program's usage screen data, a single constant object.
 */
#pragma once

#include "common/usage.h"

extern const UsageScreen kFileUsage;
