/*
 * Tests the Windows-style platform layer: length-prefixed strings, narrow and wide text
 * conversion, per-thread error info, library lookup, system message texts, the message box, and
 * interlocked counters with CoInitialize. Each test calls the platform functions directly and
 * checks their results and the thread's last error, so a change to any of these calls shows up
 * here.
 */
#include "platform/com.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(PlatformStringTest, LengthPrefixSitsBeforeTheText) {
  BSTR text = SysAllocString(u"tavrenix");
  ASSERT_NE(text, nullptr);
  uint32_t prefix;
  // The length is stored in the four bytes just before the returned pointer. Eight UTF-16 units
  // take 16 bytes.
  std::memcpy(&prefix, reinterpret_cast<char*>(text) - 4, 4);
  EXPECT_EQ(prefix, 16u);  // bytes, without the terminating zero
  EXPECT_EQ(SysStringLen(text), 8u);
  EXPECT_EQ(std::u16string(text), u"tavrenix");
  SysFreeString(text);

  BSTR withZero = SysAllocStringLen(u"a\0b", 3);
  EXPECT_EQ(SysStringLen(withZero), 3u);
  // An explicit length may include zeros. The string is still terminated after the third unit.
  EXPECT_EQ(withZero[3], 0);
  SysFreeString(withZero);

  // A null argument gives a null string. Length and free both accept null.
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

TEST(PlatformStringTest, MultiByteToWideCharCountsConvertsAndFails) {
  OLECHAR out[16];
  // Count first, with the terminating zero when the length is -1.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "caf\xC3\xA9", -1, nullptr, 0), 5);
  // With an explicit byte count no terminator is counted. One character above U+FFFF needs two
  // UTF-16 units.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x8E\xB5", 4, nullptr, 0), 2);  // a surrogate pair
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "caf\xC3\xA9", -1, out, 16), 5);
  EXPECT_EQ(std::u16string(out), u"caf\u00E9");

  struct Failure {
    const char* name;
    const char* text;
    int bytes;
    int room;
    DWORD error;
  };
  const Failure failures[] = {
      {"invalid UTF-8", "a\xC3", -1, 16, ERROR_NO_UNICODE_TRANSLATION},
      {"truncated sequence", "a\xE2\x82", 3, 16, ERROR_NO_UNICODE_TRANSLATION},
      {"too little room", "abcdef", -1, 3, ERROR_INSUFFICIENT_BUFFER},
      {"no text", nullptr, -1, 16, ERROR_INVALID_PARAMETER},
      {"no bytes", "abc", 0, 16, ERROR_INVALID_PARAMETER},
  };
  for (const Failure& f : failures) {
    // The error is cleared first, so a code left over from an earlier call cannot satisfy the
    // check. "too little room" needs 7 units, including the terminator, but gets 3.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, f.text, f.bytes, out, f.room), 0) << f.name;
    EXPECT_EQ(GetLastError(), f.error) << f.name;
  }
}

TEST(PlatformStringTest, NarrowAndWideRoundTrip) {
  const char* narrow = "Brisvale2 \xE2\x82\xAC \xF0\x9F\x8E\xB5";
  std::u16string wide = WideFromNarrow(narrow);
  EXPECT_EQ(wide, u"Brisvale2 \u20AC \U0001F3B5");
  EXPECT_EQ(NarrowFromWide(wide.c_str()), narrow);
  EXPECT_EQ(WcharFromWide(wide.c_str()), L"Brisvale2 \u20AC \U0001F3B5");
  EXPECT_EQ(NarrowFromWide(nullptr), "");
  // An unpaired high surrogate is not an error. It is replaced in the output, and the text after
  // it still converts.
  const OLECHAR loneSurrogate[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(NarrowFromWide(loneSurrogate),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(PlatformErrorInfoTest, GetErrorInfoHandsOverAndClears) {
  // The non-null start value proves that S_FALSE also writes nullptr into the out parameter.
  IErrorInfo* none = reinterpret_cast<IErrorInfo*>(0x1);
  EXPECT_EQ(GetErrorInfo(0, &none), S_FALSE);
  EXPECT_EQ(none, nullptr);

  IErrorInfo* made = nullptr;
  ASSERT_EQ(CreateErrorInfoFor(IUnknown::kIid, u"what", u"where", &made), S_OK);
  EXPECT_EQ(SetErrorInfo(0, made), S_OK);
  made->Release();  // the thread keeps its own reference

  // Another thread has its own (empty) slot.
  std::thread([] {
    IErrorInfo* other = nullptr;
    EXPECT_EQ(GetErrorInfo(0, &other), S_FALSE);
  }).join();

  IErrorInfo* taken = nullptr;
  // Taking the error info hands the thread's reference to the caller and empties the slot.
  ASSERT_EQ(GetErrorInfo(0, &taken), S_OK);
  ASSERT_NE(taken, nullptr);
  BSTR description = nullptr;
  BSTR source = nullptr;
  EXPECT_EQ(taken->GetDescription(&description), S_OK);
  EXPECT_EQ(taken->GetSource(&source), S_OK);
  EXPECT_EQ(std::u16string(description), u"what");
  EXPECT_EQ(std::u16string(source), u"where");
  SysFreeString(description);
  SysFreeString(source);

  _com_error error(E_FAIL, taken);  // takes over the reference
  // The copy must still reach the description, so both objects keep the error info usable.
  _com_error copy = error;
  EXPECT_EQ(copy.Description(), u"what");
  // The slot was emptied when the info was taken above. Because `error` owns that reference,
  // overwriting `taken` with null leaks nothing.
  EXPECT_EQ(GetErrorInfo(0, &taken), S_FALSE) << "handed over once";
}

TEST(PlatformLibraryTest, DllNamesMapToSharedObjects) {
  // The test links the platform library, so it is in the process already.
  HMODULE loaded = GetModuleHandleA("bvplatform.dll");
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(GetProcAddress(loaded, "MessageBoxA"), nullptr);
  // A name the library does not export gives null and sets ERROR_PROC_NOT_FOUND.
  EXPECT_EQ(GetProcAddress(loaded, "AcquireEngineNot"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);

  // GetModuleHandleA only finds modules already loaded and never loads one.
  EXPECT_EQ(GetModuleHandleA("notloaded.dll"), nullptr);
  EXPECT_EQ(LoadLibraryA("/nonexistent\\missing.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  // A directory part is kept, with either slash.
  std::string path = std::string(BRISVALE2_BIN_DIR) + "\\bvplatform.dll";
  // Loading an already-loaded library by a path returns the same handle.
  EXPECT_EQ(LoadLibraryA(path.c_str()), loaded);
}

TEST(PlatformSystemTest, SystemTextsEndWithCarriageReturnLineFeed) {
  char* text = nullptr;
  // With ALLOCATE_BUFFER the buffer argument receives a pointer to allocated text, which is freed
  // with LocalFree. The returned length excludes the terminator: 17 characters plus CR LF make 19.
  DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr,
                                static_cast<DWORD>(E_FAIL), 0, reinterpret_cast<char*>(&text), 0, nullptr);
  ASSERT_EQ(length, 19u);
  EXPECT_STREQ(text, "Unspecified error\r\n");
  LocalFree(text);
  // A code with no system text gives 0.
  EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0x80040201u, 0,
                           reinterpret_cast<char*>(&text), 0, nullptr),
            0u);
}

TEST(PlatformSystemTest, MessageBoxGoesToStandardErrorAndTheHook) {
  std::vector<std::string> seen;
  // The hook captures `seen` by reference, so it is removed below before `seen` goes out of scope.
  SetMessageBoxHook([&](const std::string& text, const std::string& caption) { seen.push_back(caption + "|" + text); });
  ::testing::internal::CaptureStderr();
  // MB_OK returns IDOK without waiting for anyone.
  EXPECT_EQ(MessageBoxA(nullptr, "Could not find tavrenix.dll", "exception", MB_OK), IDOK);
  std::string written = ::testing::internal::GetCapturedStderr();
  SetMessageBoxHook(nullptr);
  EXPECT_EQ(written, "exception: Could not find tavrenix.dll\n");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "exception|Could not find tavrenix.dll");
}

TEST(PlatformSystemTest, CountsAreInterlocked) {
  volatile LONG count = 0;
  std::vector<std::thread> threads;
  // Four threads each add a net 1 per step, 10000 times, so the total is 40000. A lost update
  // would change it.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        InterlockedIncrement(&count);
        InterlockedIncrement(&count);
        InterlockedDecrement(&count);
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(count, 40000);
  // Calls are counted: a repeat gives S_FALSE, and each one needs its own CoUninitialize before
  // S_OK comes back.
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  CoUninitialize();
}

}  // namespace
