// Word lists that several TLVSYS commands accept, kept once.
#pragma once

// "ON" (index 0) and "OFF" (index 1), for a kOneOfWords check.
extern const char kOnOffWords[];
