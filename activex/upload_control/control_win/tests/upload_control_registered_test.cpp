// The registered upload control, created by ProgID and called by member name as a page does.
#include <gtest/gtest.h>

#include <objsafe.h>
#include <ocidl.h>

#include "common/win/system_text.h"
#include "pelmora_version.h"
#include "tests/support/dispatch_client.h"

using namespace pelmora::testing;

namespace {

// The path is relative to HKEY_CLASSES_ROOT; the tests append subkeys to it.
const wchar_t kClassKey[] = L"CLSID\\{CAB10B31-688C-4636-BD8D-E9EA8CF79AFF}";

class RegisteredUploadControl : public ::testing::Test {
protected:
    // The apartment comes first because COM must be running before the control is created and
    // until it is released.
    ComApartment apartment;
    DispatchClient control = DispatchClient::Create(L"Corvane.PelmoraMFU5");
};

// A null name reads the key's default value. An absent key, an unset value, another type or a text
// longer than 259 characters all give "<missing>".
std::wstring RegistryText(const std::wstring& key, const wchar_t* name) {
    wchar_t value[260] = {};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return L"<missing>";
    return value;
}

}  // namespace

TEST_F(RegisteredUploadControl, MembersHaveTheirDispatchIdsAndVersion) {
    ASSERT_TRUE(control) << "Corvane.PelmoraMFU5 is not registered";
    // The ids run from 0x68030000 to 0x68030008 without a gap. Callers bound early keep the
    // numbers instead of the names, so renumbering would break them.
    const std::pair<const wchar_t*, DISPID> members[] = {
        {L"SendUrl", 0x68030000},  {L"BlockSize", 0x68030001}, {L"AllowSize", 0x68030002},
        {L"AllowExt", 0x68030003}, {L"FileType", 0x68030004},  {L"Lang", 0x68030005},
        {L"Charset", 0x68030006},  {L"MultiFile", 0x68030007}, {L"Version", 0x68030008},
    };
    for (const auto& [name, id] : members) EXPECT_EQ(control.IdOf(name), id) << name;
    // The empty wide literal joins the version literal after it and makes the whole text wide.
    EXPECT_EQ(control.GetText(L"Version"), L"" PELMORA_VERSION_TEXT);
    EXPECT_TRUE(FAILED(control.Put(L"Version", L"1.0").code));
    EXPECT_TRUE(FAILED(control.Get(L"SendUrl").code)) << "the properties can only be written";
    // The two writes show that 100 is accepted and 3000000 refused; they do not pin the limit
    // between them.
    EXPECT_EQ(control.Put(L"BlockSize", L"100").code, S_OK);
    EXPECT_TRUE(FAILED(control.Put(L"BlockSize", L"3000000").code));
}

TEST_F(RegisteredUploadControl, IsRegisteredAsAControlWithItsEventsAndSafety) {
    ASSERT_TRUE(control);
    EXPECT_EQ(RegistryText(kClassKey, nullptr), L"PelmoraMFU5");
    EXPECT_EQ(RegistryText(std::wstring(kClassKey) + L"\\ProgID", nullptr), L"Corvane.PelmoraMFU5");
    EXPECT_EQ(RegistryText(std::wstring(kClassKey) + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    // An existing key with no default value also reads as "<missing>", so this entry needs a
    // value, even an empty one.
    EXPECT_NE(RegistryText(std::wstring(kClassKey) + L"\\Control", nullptr), L"<missing>");
    // Subkey 1 is DVASPECT_CONTENT, the aspect for which the live control reports the same number.
    EXPECT_EQ(RegistryText(std::wstring(kClassKey) + L"\\MiscStatus\\1", nullptr), L"131473");

    Microsoft::WRL::ComPtr<IProvideClassInfo2> classInfo;
    ASSERT_EQ(control.get()->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(classInfo.GetAddressOf())),
              S_OK);
    GUID events{};
    // The id reported here is the one looked up as a connection point below. If the two differed,
    // a host could not attach its event handlers.
    EXPECT_EQ(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
    EXPECT_EQ(pelmora::GuidText(events), L"{B419E726-CD20-437C-A1A3-EF9BE9A509ED}");

    Microsoft::WRL::ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(control.get()->QueryInterface(IID_IConnectionPointContainer,
                                            reinterpret_cast<void**>(container.GetAddressOf())),
              S_OK);
    Microsoft::WRL::ComPtr<IConnectionPoint> point;
    EXPECT_EQ(container->FindConnectionPoint(events, &point), S_OK);

    Microsoft::WRL::ComPtr<IObjectSafety> safety;
    ASSERT_EQ(control.get()->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(safety.GetAddressOf())), S_OK);
    DWORD supported = 0, enabled = 0;
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
    // The options are bits: 1 for untrusted callers and 2 for untrusted data. Both are supported,
    // but only the first is on before a host asks for more.
    EXPECT_EQ(supported, 3u);
    EXPECT_EQ(enabled, 1u);
}
