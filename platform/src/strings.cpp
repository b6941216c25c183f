// Length-prefixed 16-bit strings and the UTF-8/UTF-16 conversions.
#include <iconv.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/com.h"

namespace {

// The byte count sits right before the text; the header keeps the text 8-byte aligned.
constexpr size_t kHeader = 8;

// The last error is kept per thread, so one thread's failure never overwrites another's.
thread_local DWORD t_lastError = 0;

// Native byte order, so iconv reads char16_t and wchar_t memory as it stands, with no byte-order
// mark.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr const char* kWchar =
    sizeof(wchar_t) == 4 ? (std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE") : kUtf16;

// One conversion descriptor per direction and thread, opened on first use.
class Converter {
 public:
  // iconv_open returns (iconv_t)-1 on failure. Valid checks for this, and Run then fails without
  // converting.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts inBytes bytes of `in`. A bad input sequence fails the whole
  // conversion when `replacement` is empty; otherwise one input unit is skipped
  // and the replacement written in its place.
  template <class Out>
  bool Run(const void* in, size_t inBytes, size_t inUnit, std::basic_string<Out>& out,
           std::basic_string_view<Out> replacement) {
    out.clear();
    if (!Valid()) return false;
    // Resets the shift state, since the descriptor is reused by every conversion on this thread.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(static_cast<const char*>(in));
    size_t left = inBytes;
    Out chunk[256];
    // Converts into a 256-unit chunk, appending whatever was written after each call, including
    // progress made before an error.
    while (left > 0) {
      char* dst = reinterpret_cast<char*>(chunk);
      size_t room = sizeof chunk;
      size_t done = iconv(cd_, &src, &left, &dst, &room);
      out.append(chunk, static_cast<size_t>(dst - reinterpret_cast<char*>(chunk)) / sizeof(Out));
      if (done != static_cast<size_t>(-1)) continue;
      // E2BIG only means the chunk filled up, so the loop continues with an empty chunk.
      if (errno == E2BIG) continue;
      // EILSEQ means an invalid sequence and EINVAL an incomplete one at the end. For example,
      // UTF-8 "A\xFFB" with a replacement converts "A", then stops at 0xFF and appends the
      // replacement. It skips one byte, then converts "B".
      if ((errno != EILSEQ && errno != EINVAL) || replacement.empty()) return false;
      out.append(replacement);
      // The skip is capped at the bytes left, so a trailing half unit of UTF-16 input cannot step
      // past the end.
      size_t skip = left < inUnit ? left : inUnit;
      src += skip;
      left -= skip;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return true;
  }

 private:
  iconv_t cd_;
};

// Each converter is thread-local because an iconv descriptor carries state and cannot be used by
// two threads at once.
Converter& Utf8ToUtf16() {
  thread_local Converter c(kUtf16, "UTF-8");
  return c;
}
Converter& Utf16ToUtf8() {
  thread_local Converter c("UTF-8", kUtf16);
  return c;
}
Converter& Utf16ToWchar() {
  thread_local Converter c(kWchar, kUtf16);
  return c;
}

// Counts units up to the terminating zero; text must not be null.
size_t Utf16Length(const OLECHAR* text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

}  // namespace

extern "C" {

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  // The limit keeps the whole block within UINT_MAX. With a 32-bit UINT it allows up to 2147483642
  // units, which makes 8 + 2147483643 × 2 = 4294967294 bytes.
  if (length > (UINT_MAX - kHeader) / sizeof(OLECHAR) - 1) return nullptr;
  auto* block = static_cast<char*>(std::malloc(kHeader + (static_cast<size_t>(length) + 1) * sizeof(OLECHAR)));
  if (block == nullptr) return nullptr;
  uint32_t bytes = length * sizeof(OLECHAR);
  // The byte count fills the last four header bytes, directly before the text, where SysStringLen
  // reads it back.
  std::memcpy(block + kHeader - sizeof bytes, &bytes, sizeof bytes);
  auto* chars = reinterpret_cast<BSTR>(block + kHeader);
  // A null text gives length zero units rather than failing.
  if (text != nullptr)
    std::memcpy(chars, text, bytes);
  else
    std::memset(chars, 0, bytes);
  // A terminating zero unit is always added beyond the counted length.
  chars[length] = 0;
  return chars;
}

BSTR SysAllocString(const OLECHAR* text) {
  // Null input gives null, not an empty string.
  if (text == nullptr) return nullptr;
  size_t n = Utf16Length(text);
  if (n > UINT_MAX) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(n));
}

void SysFreeString(BSTR text) {
  // The block starts kHeader bytes before the text, so only strings from SysAllocStringLen can be
  // freed here.
  if (text != nullptr) std::free(reinterpret_cast<char*>(text) - kHeader);
}

UINT SysStringLen(BSTR text) {
  if (text == nullptr) return 0;
  uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<char*>(text) - sizeof bytes, sizeof bytes);
  return bytes / sizeof(OLECHAR);
}

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD error) { t_lastError = error; }

// Both code pages read UTF-8. Input that is not valid UTF-8 fails
// (ERROR_NO_UNICODE_TRANSLATION) rather than reaching the engine garbled.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int bytes, OLECHAR* out, int outChars) {
  // bytes of -1 means zero-terminated, and the terminator is then counted. For example, "ab" gives
  // 3 bytes and so 3 units. A bytes value of 0 is rejected.
  if ((codePage != CP_ACP && codePage != CP_UTF8) || text == nullptr || bytes == 0 || bytes < -1 || outChars < 0 ||
      (out == nullptr && outChars != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t inBytes = bytes == -1 ? std::strlen(text) + 1 : static_cast<size_t>(bytes);
  std::u16string wide;
  // The empty replacement makes any invalid or truncated UTF-8 fail the whole call.
  if (!Utf8ToUtf16().Run(text, inBytes, 1, wide, {})) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  if (wide.size() > INT_MAX) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  int count = static_cast<int>(wide.size());
  // An outChars of 0 asks only for the needed size.
  if (outChars == 0) return count;
  if (count > outChars) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // No terminator is added beyond what the input itself held.
  std::memcpy(out, wide.data(), wide.size() * sizeof(OLECHAR));
  return count;
}

}  // extern "C"

// Our own code's conversions never fail: bad units become U+FFFD.
std::string NarrowFromWide(const OLECHAR* text) {
  std::string out;
  // The result of Run is ignored, so whatever was converted is returned.
  if (text != nullptr)
    Utf16ToUtf8().Run(text, Utf16Length(text) * sizeof(OLECHAR), sizeof(OLECHAR), out,
                      std::string_view("\xEF\xBF\xBD"));
  return out;
}

std::u16string WideFromNarrow(const char* text) {
  std::u16string out;
  // Bad bytes become the replacement unit, and the result of Run is ignored.
  if (text != nullptr) Utf8ToUtf16().Run(text, std::strlen(text), 1, out, std::u16string_view(u"\uFFFD"));
  return out;
}

std::wstring WcharFromWide(const OLECHAR* text) {
  std::wstring out;
  // Where wchar_t is 4 bytes this goes to UTF-32, so each surrogate pair becomes one wchar_t.
  if (text != nullptr)
    Utf16ToWchar().Run(text, Utf16Length(text) * sizeof(OLECHAR), sizeof(OLECHAR), out, std::wstring_view(L"\uFFFD"));
  return out;
}
