// The programs' COM objects count their references in one place: QueryInterface answers each of
// the object's interfaces with a reference of its own and refuses the others, and the object goes
// with its last reference, whether it started with one (handed over) or with none.
#include <gtest/gtest.h>

#include <objbase.h>
#include <wrl/client.h>

#include "common/win/com_object.h"
#include "common/win/com_owners.h"

namespace pelmora {
namespace {

class Sample final : public ComObject<IPersist, IClassFactory> {
public:
    explicit Sample(bool& gone, ULONG references = 1) : ComObject(references), gone_(gone) {}
    ~Sample() override { gone_ = true; }

    STDMETHODIMP GetClassID(CLSID* id) override {
        *id = CLSID_NULL;
        return S_OK;
    }
    STDMETHODIMP CreateInstance(IUnknown*, REFIID, void** object) override {
        *object = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    void* InterfaceOf(REFIID riid) noexcept override {
        if (riid == IID_IUnknown || riid == IID_IPersist) return static_cast<IPersist*>(this);
        if (riid == IID_IClassFactory) return static_cast<IClassFactory*>(this);
        return nullptr;
    }
    bool& gone_;
};

TEST(ComObject, AnswersItsInterfacesWithAReferenceEachAndRefusesTheOthers) {
    bool gone = false;
    {
        const Microsoft::WRL::ComPtr<Sample> object = MakeComObject<Sample>(gone);
        Microsoft::WRL::ComPtr<IUnknown> identity;
        ASSERT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.GetAddressOf())), S_OK);
        EXPECT_EQ(identity.Get(), static_cast<IPersist*>(object.Get()));
        Microsoft::WRL::ComPtr<IClassFactory> factory;
        ASSERT_EQ(object->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(factory.GetAddressOf())), S_OK);
        EXPECT_EQ(factory.Get(), static_cast<IClassFactory*>(object.Get()));
        // Three pointers hold it: the maker's and the two answers.
        EXPECT_EQ(object->AddRef(), 4u);
        EXPECT_EQ(object->Release(), 3u);

        void* none = &gone;
        EXPECT_EQ(object->QueryInterface(IID_IDispatch, &none), E_NOINTERFACE);
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(object->QueryInterface(IID_IPersist, nullptr), E_POINTER);
        EXPECT_EQ(object->AddRef(), 4u);  // neither refusal took a reference
        EXPECT_EQ(object->Release(), 3u);
    }
    EXPECT_TRUE(gone);
}

TEST(ComObject, OneStartedWithoutAReferenceTakesItsFirstFromItsFirstPointer) {
    bool gone = false;
    {
        const Microsoft::WRL::ComPtr<Sample> object(new Sample(gone, 0));
        EXPECT_EQ(object->AddRef(), 2u);
        EXPECT_EQ(object->Release(), 1u);
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace pelmora
