// The failure rule of the binding on a small hand-made engine object: it
// checks what the binding asks and takes, which the real engine cannot show.
#include <gtest/gtest.h>

#include <string>

#include "engine/tavrenix.h"

namespace {

// A Tint that fails as told and answers the error-information questions as told.
class FakeTint final : public Tint, public ISupportErrorInfo {
 public:
  // Status raw_SetColor returns; with a failing one, color keeps its -1 start value.
  HRESULT status = S_OK;
  bool answersSupport = false;  // whether it has ISupportErrorInfo at all
  bool supportsTint = false;    // its answer for Tint's id
  bool leavesInfo = false;      // whether the failure sets error information
  int color = -1;
  // The id of the last InterfaceSupportsErrorInfo question; with supportQuestions it shows whether
  // the binding asked, how often, and for which interface.
  IID askedIid{};
  int supportQuestions = 0;
  // Starts at 1 as for one held reference; Release never frees, so a test can check that every
  // added reference was given back.
  int count = 1;

  // ISupportErrorInfo is offered only when answersSupport is set; each successful answer adds a
  // reference the caller must release.
  HRESULT QueryInterface(REFIID iid, void** out) override {
    if (iid == IUnknown::kIid || iid == Tint::kIid) {
      *out = static_cast<Tint*>(this);
    } else if (iid == ISupportErrorInfo::kIid && answersSupport) {
      *out = static_cast<ISupportErrorInfo*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++count; }
  ULONG Release() override { return --count; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, DWORD, void**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, DWORD, LONG*) override { return E_NOTIMPL; }
  HRESULT Invoke(LONG, REFIID, DWORD, uint16_t, void*, void*, void*, UINT*) override { return E_NOTIMPL; }

  HRESULT InterfaceSupportsErrorInfo(REFIID iid) override {
    askedIid = iid;
    ++supportQuestions;
    return iid == Tint::kIid && supportsTint ? S_OK : S_FALSE;
  }

  // On failure with leavesInfo set, it puts error information with description "colour refused"
  // and source "fake tint" on the thread before returning the status.
  HRESULT raw_SetColor(int rgb) override {
    if (Failed(status)) {
      if (leavesInfo) {
        IErrorInfo* info = nullptr;
        CreateErrorInfoFor(Tint::kIid, u"colour refused", u"fake tint", &info);
        SetErrorInfo(0, info);
        info->Release();
      }
      return status;
    }
    color = rgb;
    return status;
  }
};

// Drops any error information left on the thread by an earlier case, so each case starts with
// none.
void ClearThreadErrorInfo() {
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) == S_OK) info->Release();
}

TEST(BindingFailureTest, SuccessStoresAndThrowsNothing) {
  // S_FALSE is a success status too: the colour must be stored, nothing thrown, and no support
  // question asked.
  for (HRESULT status : {S_OK, S_FALSE}) {
    FakeTint tint;
    tint.status = status;
    EXPECT_NO_THROW(tint.SetColor(0xFFE56B));
    EXPECT_EQ(tint.color, 0xFFE56B);
    EXPECT_EQ(tint.supportQuestions, 0);
  }
}

TEST(BindingFailureTest, ErrorInformationOnlyWhenTheInterfaceSupportsIt) {
  struct Case {
    const char* name;
    bool answersSupport;
    bool supportsTint;
    bool leavesInfo;
    bool expectInfo;
  };
  const Case cases[] = {
      {"no ISupportErrorInfo", false, false, true, false},
      {"says no for Tint", true, false, true, false},
      {"says yes, info left", true, true, true, true},
      {"says yes, nothing left", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearThreadErrorInfo();
    FakeTint tint;
    // A failing status; each catch compares the thrown status back to tint.status.
    tint.status = static_cast<HRESULT>(0x80040201u);
    tint.answersSupport = c.answersSupport;
    tint.supportsTint = c.supportsTint;
    tint.leavesInfo = c.leavesInfo;
    try {
      tint.SetColor(0x123456);
      ADD_FAILURE() << "no exception";
    } catch (const _com_error& error) {
      EXPECT_EQ(error.Error(), tint.status);
      EXPECT_EQ(error.HasErrorInfo(), c.expectInfo);
      EXPECT_EQ(error.Description(), c.expectInfo ? u"colour refused" : u"");
      EXPECT_EQ(error.Source(), c.expectInfo ? u"fake tint" : u"");
    }
    EXPECT_EQ(tint.color, -1) << "nothing changed";
    if (c.answersSupport) {
      EXPECT_EQ(tint.supportQuestions, 1);
      EXPECT_EQ(tint.askedIid, Tint::kIid) << "asked with the failing interface's own id";
    }
    // Back at 1 proves the binding released the ISupportErrorInfo reference its QueryInterface
    // added.
    EXPECT_EQ(tint.count, 1) << "the support interface was released again";
    // Error information is taken only when the interface said yes.
    IErrorInfo* left = nullptr;
    bool infoLeft = GetErrorInfo(0, &left) == S_OK;
    if (left != nullptr) left->Release();
    // Information stays on the thread exactly when the fake left it but the binding did not take
    // it; in "says yes, info left" it is taken into the exception.
    EXPECT_EQ(infoLeft, c.leavesInfo && !c.expectInfo);
  }
}

}  // namespace
