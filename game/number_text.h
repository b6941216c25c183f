// The shared scratch text into which numbers are written before
// Sprite::SetText shows them.
#pragma once

#include <cstdint>

extern char g_numberText[36];

// Writes value in the radix (2..36) into text and returns text. Radix 10
// writes a minus sign for negative values; other radices write the value's
// unsigned 32-bit form. Needs room for 34 characters.
char* _ltoa(int32_t value, char* text, int radix);
