/*
 * Tests EngineString, which turns narrow text into length-prefixed wide text for the engine. Null
 * text stays null, and each converted string carries its length in the prefix as well as ending in
 * a zero. A failed conversion throws a _com_error built from the thread's last error and frees the
 * block it allocated.
 */
#include "engine/engine_string.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

namespace {

// A null result maps to an empty string, so no u16string is ever built from a null pointer.
std::u16string WideOf(const EngineString& text) {
  const OLECHAR* wide = text;
  return wide != nullptr ? std::u16string(wide) : std::u16string();
}

TEST(EngineStringTest, NullTextGivesNullWideText) {
  EngineString text(nullptr);
  EXPECT_EQ(static_cast<const OLECHAR*>(text), nullptr);
}

TEST(EngineStringTest, ConvertsToLengthPrefixedWideText) {
  struct Case {
    const char* narrow;
    std::u16string wide;
  };
  const Case cases[] = {
      {"", u""},
      {"Brisvale2", u"Brisvale2"},
      {"player brevalt removed", u"player brevalt removed"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5", u"caf\u00E9 \u20AC \U0001F3B5"},
  };
  for (const Case& c : cases) {
    EngineString text(c.narrow);
    const OLECHAR* wide = text;
    ASSERT_NE(wide, nullptr) << c.narrow;
    EXPECT_EQ(WideOf(text), c.wide) << c.narrow;
    // The engine may read the length from the prefix instead of the zero.
    EXPECT_EQ(SysStringLen(const_cast<BSTR>(wide)), c.wide.size()) << c.narrow;
  }
}

TEST(EngineStringTest, FailedConversionRaisesLastErrorAndFreesTheBlock) {
  const char* invalid = "bad \xC3 text";
  auto fail = [&] {
    try {
      EngineString text(invalid);
      ADD_FAILURE() << "no exception";
    } catch (const _com_error& error) {
      // The last error in HRESULT form: 0x80070000 combined with ERROR_NO_UNICODE_TRANSLATION,
      // with no error information attached.
      EXPECT_EQ(static_cast<uint32_t>(error.Error()), 0x80070000u | ERROR_NO_UNICODE_TRANSLATION);
      EXPECT_FALSE(error.HasErrorInfo());
    }
  };
  fail();  // first use sets up the thread's converters
  // The heap's in-use bytes must be the same after 100 more failures, so each failed construction
  // gives back what it allocated.
  size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 100; ++i) fail();
  EXPECT_EQ(mallinfo2().uordblks, before) << "a failed EngineString left memory behind";
}

}  // namespace
