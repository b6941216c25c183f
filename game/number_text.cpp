/*
 * Writes the digits least significant first, then reverses only the span after any minus sign, so
 * the sign stays in front of the number.
 */
#include "game/number_text.h"

#include <algorithm>

char g_numberText[36] = {};

char* _ltoa(int32_t value, char* text, int radix) {
  if (radix < 2 || radix > 36) {
    text[0] = '\0';
    return text;
  }
  const bool negative = radix == 10 && value < 0;
  // Negating in unsigned arithmetic keeps INT32_MIN defined: it becomes 2147483648.
  uint32_t rest = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char* end = text;
  if (negative) *end++ = '-';
  char* digits = end;
  do {
    const uint32_t digit = rest % static_cast<uint32_t>(radix);
    *end++ = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
    rest /= static_cast<uint32_t>(radix);
  } while (rest != 0);
  *end = '\0';
  std::reverse(digits, end);
  return text;
}
