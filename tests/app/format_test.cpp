/*
 * Checks the formatting helpers of the entry code. FormatText returns a std::string, while
 * FormatToSharedBuffer writes into one buffer whose address every call returns; both cut the
 * result at 4095 characters. FormatComErrorText turns a _com_error into three lines: status,
 * reason and source. Also checks the what() and hresult() texts of the loader's microcom
 * exceptions.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/win_main.h"

namespace {

TEST(FormatTest, LongResultsAreCutAt4095Characters) {
  // Lengths chosen around the cap: 4094 and 4095 pass whole, while 4096 and 10000 come back as
  // 4095 characters.
  for (size_t length : {0u, 1u, 4094u, 4095u, 4096u, 10000u}) {
    std::string text(length, 'a');
    size_t expected = length < 4095 ? length : 4095;
    EXPECT_EQ(FormatText("%s", text.c_str()), std::string(expected, 'a')) << length;
    EXPECT_EQ(std::string(FormatToSharedBuffer("%s", text.c_str())), std::string(expected, 'a')) << length;
  }
  EXPECT_EQ(FormatText("%d-%s-%x", 42, "b", 255u), "42-b-ff");
}

TEST(FormatTest, SharedBufferIsOverwrittenByTheNextCall) {
  const char* first = FormatToSharedBuffer("%s\\tavrenix.dll", "C:\\Games");
  EXPECT_STREQ(first, "C:\\Games\\tavrenix.dll");
  const char* second = FormatToSharedBuffer("%d", 7);
  // Both calls return the same address, so a caller must copy a result before the next call
  // overwrites it.
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "7");
}

// Builds error information carrying a description and a source. The _com_error keeps the
// reference, so the helper does not release it.
_com_error WithInfo(HRESULT status, const char16_t* description, const char16_t* source) {
  IErrorInfo* info = nullptr;
  EXPECT_EQ(CreateErrorInfoFor(IUnknown::kIid, description, source, &info), S_OK);
  return _com_error(status, info);  // takes over the reference
}

TEST(FormatTest, ComErrorTextNamesStatusReasonAndSource) {
  struct Case {
    const char* name;
    _com_error error;
    const char* text;
  };
  // Codes 0x80040200 to 0x8004FFFF read "IDispatch error #n" with n = code − 0x80040200:
  // 0x80040210 gives 16 and 0x8004FFFF gives 65023. 0x800401FF falls just below, so it reads
  // "Unknown error" in upper-case hex. No error information prints "(null)", while information
  // with null strings prints empty lines.
  const Case cases[] = {
      {"system text and error information", WithInfo(E_FAIL, u"injected failure of Sprite::SetX", u"tavrenix"),
       "ComError: 0x80004005 (Unspecified error)\nReason: injected failure of Sprite::SetX\nSource: tavrenix\n"},
      {"no error information", _com_error(E_NOINTERFACE),
       "ComError: 0x80004002 (No such interface supported)\nReason: (null)\nSource: (null)\n"},
      {"out of memory", _com_error(E_OUTOFMEMORY),
       "ComError: 0x8007000e (Not enough memory resources are available to complete this operation.)\n"
       "Reason: (null)\nSource: (null)\n"},
      {"dispatch range, first", _com_error(static_cast<HRESULT>(0x80040200u)),
       "ComError: 0x80040200 (IDispatch error #0)\nReason: (null)\nSource: (null)\n"},
      {"dispatch range", WithInfo(static_cast<HRESULT>(0x80040210u), u"gone", u"tavrenix"),
       "ComError: 0x80040210 (IDispatch error #16)\nReason: gone\nSource: tavrenix\n"},
      {"dispatch range, last", _com_error(static_cast<HRESULT>(0x8004FFFFu)),
       "ComError: 0x8004ffff (IDispatch error #65023)\nReason: (null)\nSource: (null)\n"},
      {"below the dispatch range", _com_error(static_cast<HRESULT>(0x800401FFu)),
       "ComError: 0x800401ff (Unknown error 0x800401FF)\nReason: (null)\nSource: (null)\n"},
      {"no text", _com_error(static_cast<HRESULT>(0x80070459u)),
       "ComError: 0x80070459 (Unknown error 0x80070459)\nReason: (null)\nSource: (null)\n"},
      {"empty error information", WithInfo(E_FAIL, nullptr, nullptr),
       "ComError: 0x80004005 (Unspecified error)\nReason: \nSource: \n"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatComErrorText(c.error), c.text) << c.name;
}

// ErrorMessage gives the system text without its trailing line end.
TEST(FormatTest, ComErrorMessageDropsTheLineEnd) {
  EXPECT_EQ(_com_error(E_POINTER).ErrorMessage(), "Invalid pointer");
  EXPECT_EQ(_com_error(E_INVALIDARG).ErrorMessage(), "The parameter is incorrect.");
  EXPECT_EQ(_com_error(E_NOTIMPL).ErrorMessage(), "Not implemented");
  EXPECT_EQ(_com_error(E_UNEXPECTED).ErrorMessage(), "Catastrophic failure");
}

// what() is "microcom_hresult 0x" followed by eight lower-case hex digits unless a message is
// given, in which case the message replaces it. Copies keep both the text and the status.
TEST(LoaderExceptionTest, TextsAndStatus) {
  try {
    throw Tavrenix::microcom_hresult(E_FAIL, nullptr);
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "microcom_hresult 0x80004005");
    auto* hresult = dynamic_cast<const Tavrenix::microcom_hresult*>(&error);
    ASSERT_NE(hresult, nullptr);
    EXPECT_EQ(hresult->hresult(), E_FAIL);
  }
  EXPECT_STREQ(Tavrenix::microcom_hresult(0x00000001, nullptr).what(), "microcom_hresult 0x00000001");
  EXPECT_STREQ(Tavrenix::microcom_hresult(E_FAIL, "given").what(), "given");
  EXPECT_STREQ(Tavrenix::microcom_error(nullptr).what(), "microcom_error");
  Tavrenix::microcom_hresult copy = Tavrenix::microcom_hresult(E_OUTOFMEMORY, nullptr);
  EXPECT_STREQ(copy.what(), "microcom_hresult 0x8007000e");
  EXPECT_EQ(copy.hresult(), E_OUTOFMEMORY);
}

}  // namespace
