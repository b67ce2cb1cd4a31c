// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A window that tells UI Automation about itself with the least a provider can do, and none of a
// toolkit: the window and two elements painted inside it, a button and an edit with a value,
// served with the same options the toolkit's provider has (server side, calls on the window's
// own thread). It shows what Wine's UI Automation delivers across processes, whatever a program
// or its toolkit does.
//
//   uia-provider-window    shows the window "UIA Probe" until it is closed

#define COBJMACROS
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

// Control types that Property reports for ControlTypeProperty; shapes in main gives element 0 the
// window type, element 1 the button type and element 2 the edit type.
enum { ButtonControlType = 50000, EditControlType = 50004, WindowControlType = 50032 };
enum { ValuePattern = 10002 };
// Property ids that Property answers. Any other id leaves the VARIANT as VariantInit set it, and
// the call still returns S_OK.
enum {
    ControlTypeProperty = 30003,
    NameProperty = 30005,
    HasKeyboardFocusProperty = 30008,
    IsEnabledProperty = 30010,
    ValueValueProperty = 30045,
};
// Used both as the size passed to CreateWindowW and as element 0's box in client coordinates.
enum { WindowWidth = 400, WindowHeight = 200 };
// What WM_GETOBJECT asks for a provider with, and what starts an element's own runtime id.
enum { RootObjectId = -25, AppendRuntimeId = 3 };

// Interface ids that Query compares against, alongside IID_IUnknown.
static const IID SimpleIid = {
    0xd6dd68d1, 0x86fd, 0x4332, {0x86, 0x66, 0x9a, 0xbe, 0xde, 0xa2, 0xd2, 0x4c}};
static const IID FragmentIid = {
    0xf7063da8, 0x8359, 0x439c, {0x92, 0x97, 0xbb, 0xc5, 0x29, 0x9a, 0x7d, 0x87}};
static const IID FragmentRootIid = {
    0x620ce2a5, 0xab8f, 0x40a9, {0x86, 0xcb, 0xde, 0x3c, 0x75, 0x59, 0x9b, 0x58}};

// Signatures of the two uiautomationcore exports that main looks up by name. Procedure calls the
// first and Host calls the second, so both must be set before the window is created.
typedef LRESULT(WINAPI* ReturnProviderFn)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
typedef HRESULT(WINAPI* HostProviderFn)(HWND, IRawElementProviderSimple**);
static ReturnProviderFn ReturnProvider;
static HostProviderFn HostProvider;
// Set from CreateWindowW in main; Box and Host read it.
static HWND Window;

// One element: its three faces, and what it says about itself. Elements live as long as the
// program; they count no references.
struct Element {
    // Each face is a lone vtable pointer, so CONTAINING_RECORD can step back from any face to its
    // Element.
    IRawElementProviderSimple simple;
    IRawElementProviderFragment fragment;
    IRawElementProviderFragmentRoot root;
    // Position in Elements: 0 is the window and fragment root, 1 the button, 2 the edit. Query,
    // Property, Host, Navigate and RuntimeId all decide by it.
    int index;
    int controlType;
    const wchar_t* name;
    // NULL when the element has no value; ValueValueProperty then stays empty.
    const wchar_t* value;
    // In the window's client coordinates; Box moves it to the screen.
    RECT box;
};

// Static storage that main fills before the window exists, so every face handed out stays valid
// for the life of the program.
static struct Element Elements[3];

static struct Element* FromSimple(IRawElementProviderSimple* face) {
    return CONTAINING_RECORD(face, struct Element, simple);
}
static struct Element* FromFragment(IRawElementProviderFragment* face) {
    return CONTAINING_RECORD(face, struct Element, fragment);
}
static struct Element* FromRoot(IRawElementProviderFragmentRoot* face) {
    return CONTAINING_RECORD(face, struct Element, root);
}

// QueryInterface shared by all three faces. IUnknown and the simple id both yield the simple face,
// so one element gives the same IUnknown whichever face is asked. Only element 0 answers for the
// fragment-root id; others get NULL and E_NOINTERFACE. No count is taken, in keeping with Keep.
static HRESULT Query(struct Element* element, REFIID iid, void** out) {
    if (IsEqualIID(iid, &IID_IUnknown) || IsEqualIID(iid, &SimpleIid))
        *out = &element->simple;
    else if (IsEqualIID(iid, &FragmentIid))
        *out = &element->fragment;
    else if (IsEqualIID(iid, &FragmentRootIid) && element->index == 0)
        *out = &element->root;
    else {
        *out = NULL;
        return E_NOINTERFACE;
    }
    return S_OK;
}

// Fills both the AddRef and the Release slot of every vtable, returning 1 whatever the call.
static ULONG STDMETHODCALLTYPE Keep(void* face) {
    (void)face;
    return 1;
}

static HRESULT STDMETHODCALLTYPE SimpleQuery(IRawElementProviderSimple* face, REFIID iid,
                                             void** out) {
    return Query(FromSimple(face), iid, out);
}
static ULONG STDMETHODCALLTYPE SimpleKeep(IRawElementProviderSimple* face) {
    return Keep(face);
}
// UseComThreading lets UI Automation bring its calls to this provider onto the thread that made
// it, the one that ran OleInitialize and the message loop.
static HRESULT STDMETHODCALLTYPE Options(IRawElementProviderSimple* face,
                                         enum ProviderOptions* out) {
    (void)face;
    *out = ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading;
    return S_OK;
}
// Reports no pattern object for any id, so clients get no Value pattern object even though
// ValueValueProperty is answered.
static HRESULT STDMETHODCALLTYPE Pattern(IRawElementProviderSimple* face, PATTERNID id,
                                         IUnknown** out) {
    (void)face;
    (void)id;
    *out = NULL;
    return S_OK;
}
static HRESULT STDMETHODCALLTYPE Property(IRawElementProviderSimple* face, PROPERTYID id,
                                          VARIANT* out) {
    struct Element* element = FromSimple(face);
    VariantInit(out);
    switch (id) {
    case ControlTypeProperty:
        V_VT(out) = VT_I4;
        V_I4(out) = element->controlType;
        break;
    case NameProperty:
        V_VT(out) = VT_BSTR;
        // SysAllocString makes a fresh BSTR copy, which the caller owns along with the VARIANT.
        V_BSTR(out) = SysAllocString(element->name);
        break;
    case HasKeyboardFocusProperty:
        V_VT(out) = VT_BOOL;
        // Only the button (index 1) claims focus, matching what RootFocus returns.
        V_BOOL(out) = element->index == 1 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case IsEnabledProperty:
        V_VT(out) = VT_BOOL;
        V_BOOL(out) = VARIANT_TRUE;
        break;
    case ValueValueProperty:
        if (element->value) {
            V_VT(out) = VT_BSTR;
            V_BSTR(out) = SysAllocString(element->value);
        }
        break;
    default:
        break;
    }
    return S_OK;
}
// Only the window element gets a host provider built from its HWND; children return S_OK with
// NULL.
static HRESULT STDMETHODCALLTYPE Host(IRawElementProviderSimple* face,
                                      IRawElementProviderSimple** out) {
    *out = NULL;
    if (FromSimple(face)->index == 0)
        return HostProvider(Window, out);
    return S_OK;
}

static HRESULT STDMETHODCALLTYPE FragmentQuery(IRawElementProviderFragment* face, REFIID iid,
                                               void** out) {
    return Query(FromFragment(face), iid, out);
}
static ULONG STDMETHODCALLTYPE FragmentKeep(IRawElementProviderFragment* face) {
    return Keep(face);
}
// Fixed tree: element 0 is the parent of 1 and 2, and 1 comes before 2. For example, NextSibling
// from 1 gives 2, while from 2 the target stays -1 and out is NULL. Element 0 has no parent.
static HRESULT STDMETHODCALLTYPE Navigate(IRawElementProviderFragment* face,
                                          enum NavigateDirection direction,
                                          IRawElementProviderFragment** out) {
    int index = FromFragment(face)->index;
    int target = -1;
    switch (direction) {
    case NavigateDirection_Parent:
        target = index > 0 ? 0 : -1;
        break;
    case NavigateDirection_FirstChild:
        target = index == 0 ? 1 : -1;
        break;
    case NavigateDirection_LastChild:
        target = index == 0 ? 2 : -1;
        break;
    case NavigateDirection_NextSibling:
        target = index == 1 ? 2 : -1;
        break;
    case NavigateDirection_PreviousSibling:
        target = index == 2 ? 1 : -1;
        break;
    }
    *out = target < 0 ? NULL : &Elements[target].fragment;
    return S_OK;
}
static HRESULT STDMETHODCALLTYPE RuntimeId(IRawElementProviderFragment* face, SAFEARRAY** out) {
    struct Element* element = FromFragment(face);
    *out = NULL;
    if (element->index == 0)
        return S_OK; // the window's id comes from its handle
    // Children get {AppendRuntimeId, index}; the edit, for example, gets {3, 2}. The ids differ
    // because each index does.
    LONG id[2] = {AppendRuntimeId, element->index};
    *out = SafeArrayCreateVector(VT_I4, 0, 2);
    // SafeArrayPutElement takes the index by address, hence the LONG loop variable.
    for (LONG i = 0; i < 2; ++i)
        SafeArrayPutElement(*out, &i, &id[i]);
    return S_OK;
}
// Screen rectangle: client origin plus box. If the client origin is (100, 50), the button's {20,
// 20, 120, 50} gives left 120, top 70, width 100, height 30.
static HRESULT STDMETHODCALLTYPE Box(IRawElementProviderFragment* face, struct UiaRect* out) {
    struct Element* element = FromFragment(face);
    POINT origin = {0, 0};
    ClientToScreen(Window, &origin);
    out->left = origin.x + element->box.left;
    out->top = origin.y + element->box.top;
    out->width = element->box.right - element->box.left;
    out->height = element->box.bottom - element->box.top;
    return S_OK;
}
static HRESULT STDMETHODCALLTYPE EmbeddedRoots(IRawElementProviderFragment* face, SAFEARRAY** out) {
    (void)face;
    *out = NULL;
    return S_OK;
}
// Does nothing; focus stays where RootFocus and HasKeyboardFocusProperty put it.
static HRESULT STDMETHODCALLTYPE Focus(IRawElementProviderFragment* face) {
    (void)face;
    return S_OK;
}
// Every element, element 0 included, names element 0's root face.
static HRESULT STDMETHODCALLTYPE Root(IRawElementProviderFragment* face,
                                      IRawElementProviderFragmentRoot** out) {
    (void)face;
    *out = &Elements[0].root;
    return S_OK;
}

static HRESULT STDMETHODCALLTYPE RootQuery(IRawElementProviderFragmentRoot* face, REFIID iid,
                                           void** out) {
    return Query(FromRoot(face), iid, out);
}
static ULONG STDMETHODCALLTYPE RootKeep(IRawElementProviderFragmentRoot* face) {
    return Keep(face);
}
// Hit testing finds no element at any point.
static HRESULT STDMETHODCALLTYPE FromPoint(IRawElementProviderFragmentRoot* face, double x,
                                           double y, IRawElementProviderFragment** out) {
    (void)face;
    (void)x;
    (void)y;
    *out = NULL;
    return S_OK;
}
static HRESULT STDMETHODCALLTYPE RootFocus(IRawElementProviderFragmentRoot* face,
                                           IRawElementProviderFragment** out) {
    (void)face;
    *out = &Elements[1].fragment;
    return S_OK;
}

// Slots follow each interface's declared order: QueryInterface, AddRef and Release, then the
// interface's own methods.
static IRawElementProviderSimpleVtbl SimpleFace = {SimpleQuery, SimpleKeep, SimpleKeep, Options,
                                                   Pattern,     Property,   Host};
static IRawElementProviderFragmentVtbl FragmentFace = {FragmentQuery, FragmentKeep, FragmentKeep,
                                                       Navigate,      RuntimeId,    Box,
                                                       EmbeddedRoots, Focus,        Root};
static IRawElementProviderFragmentRootVtbl RootFace = {RootQuery, RootKeep, RootKeep, FromPoint,
                                                       RootFocus};

static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_GETOBJECT:
        // l is compared as a LONG because the object id is a 32-bit value inside the wider LPARAM.
        // Other ids fall through to DefWindowProcW.
        if ((LONG)l == RootObjectId)
            return ReturnProvider(window, w, l, &Elements[0].simple);
        break;
    case WM_DESTROY:
        // Ends the GetMessageW loop in main.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

int main(void) {
    // Looked up at run time, so a missing export ends the program with status 1 before any window
    // exists.
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    ReturnProvider =
        (ReturnProviderFn)(void (*)(void))GetProcAddress(core, "UiaReturnRawElementProvider");
    HostProvider = (HostProviderFn)(void (*)(void))GetProcAddress(core, "UiaHostProviderFromHwnd");
    if (!ReturnProvider || !HostProvider)
        return 1;
    // The thread the calls come to, as a toolkit's window thread is.
    OleInitialize(NULL);
    // One row per element in index order; the loop copies shapes[i] into Elements[i].
    static const struct {
        int controlType;
        const wchar_t* name;
        const wchar_t* value;
        RECT box;
    } shapes[] = {{WindowControlType, L"UIA Probe", NULL, {0, 0, WindowWidth, WindowHeight}},
                  {ButtonControlType, L"Düğme", NULL, {20, 20, 120, 50}},
                  {EditControlType, L"Metin", L"çalışkan öğrenci", {20, 80, 380, 180}}};
    // Must finish before CreateWindowW, since WM_GETOBJECT may arrive as soon as the window is
    // visible.
    for (int i = 0; i < 3; ++i) {
        Elements[i].simple.lpVtbl = &SimpleFace;
        Elements[i].fragment.lpVtbl = &FragmentFace;
        Elements[i].root.lpVtbl = &RootFace;
        Elements[i].index = i;
        Elements[i].controlType = shapes[i].controlType;
        Elements[i].name = shapes[i].name;
        Elements[i].value = shapes[i].value;
        Elements[i].box = shapes[i].box;
    }
    WNDCLASSW type = {0};
    type.lpfnWndProc = Procedure;
    type.hInstance = GetModuleHandleW(NULL);
    type.lpszClassName = L"UiaProbe";
    // A system colour index plus one is the window-class convention for a system-colour brush.
    type.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    RegisterClassW(&type);
    Window =
        CreateWindowW(L"UiaProbe", L"UIA Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                      CW_USEDEFAULT, WindowWidth, WindowHeight, NULL, NULL, type.hInstance, NULL);
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on error; the > 0 test stops on both.
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Pairs with the OleInitialize above, on the same thread.
    OleUninitialize();
    return 0;
}
