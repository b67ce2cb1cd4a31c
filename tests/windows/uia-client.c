// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a Windows screen reader reads from a window through UI Automation, from outside the
// program, as a screen reader does it: through the client functions of uiautomationcore.dll.
//
//   uia-client [--limit SECONDS] window TITLE   the top-level window of that title, alone
//   uia-client [--limit SECONDS] tree TITLE     the window and every element below it
//   uia-client [--limit SECONDS] focus          the element that has the keyboard focus
//   uia-client [--limit SECONDS] point X Y      the element at that place of the screen
//
// One line per element, in UTF-8, fields split by tabs:
//   DEPTH  CONTROL-TYPE  NAME  focus=yes|no|-  enabled=yes|no|-  value=TEXT|-  box=L,T,W,H|-
//   description=TEXT|-
// A field the element does not give is "-". A call that fails prints "error CALL 0xHRESULT".
//
// A function that the system's uiautomationcore.dll names but does not carry out (Wine's stubs)
// ends the client with exit code 4 and the line "unimplemented FUNCTION".
//
// The calls run on a thread of their own. A call that does not return within the limit (10 s by
// default) ends the client with exit code 3 and the line "hang CALL": a program that stops
// answering must not stop the test that asks it.
//
// mingw-w64's headers lack the client functions, so they are declared here after Microsoft's
// documentation and looked up in the DLL at run time.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <oleauto.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

typedef void* Node;
enum { NavigateParent, NavigateNextSibling, NavigatePreviousSibling, NavigateFirstChild };
enum { ConditionTrue = 0 };
enum { ScopeElement = 1 };
enum { ElementModeFull = 1 };
enum { NormalizeNone = 0 };

struct Condition {
    int type;
};
struct CacheRequest {
    struct Condition* view;
    int scope;
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    int elementMode;
};

typedef HRESULT(WINAPI* NodeFromHandleFn)(HWND, Node*);
typedef HRESULT(WINAPI* GetPropertyValueFn)(Node, int, VARIANT*);
typedef HRESULT(WINAPI* NavigateFn)(Node, int, struct Condition*, struct CacheRequest*, SAFEARRAY**,
                                    BSTR*);
typedef HRESULT(WINAPI* NodeFromFocusFn)(struct CacheRequest*, SAFEARRAY**, BSTR*);
typedef HRESULT(WINAPI* NodeFromPointFn)(double, double, struct CacheRequest*, SAFEARRAY**, BSTR*);
typedef HRESULT(WINAPI* NodeFromVariantFn)(VARIANT*, Node*);
typedef BOOL(WINAPI* NodeReleaseFn)(Node);

static NodeFromHandleFn NodeFromHandle;
static GetPropertyValueFn GetPropertyValue;
static NavigateFn Navigate;
static NodeFromFocusFn NodeFromFocus;
static NodeFromPointFn NodeFromPoint;
static NodeFromVariantFn NodeFromVariant;
static NodeReleaseFn NodeRelease;

enum {
    BoundingRectangleProperty = 30001,
    ControlTypeProperty = 30003,
    NameProperty = 30005,
    HasKeyboardFocusProperty = 30008,
    IsEnabledProperty = 30010,
    ValueValueProperty = 30045,
    FullDescriptionProperty = 30159,
};

// The call under way, for the line that reports a hang.
static const char* volatile current = "start";
// Whether an element's line is half written, so that a hang's line starts a line of its own.
static volatile int halfLine;
static int argc;
static wchar_t** argv;
// The deepest level the tree is walked to: no window of the program nests deeper.
enum { DeepestLevel = 12 };

static void Print(const char* text) {
    DWORD written;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, (DWORD)strlen(text), &written, NULL);
}

// Text from a wide string, with tabs and line breaks shown as spaces and "\n".
static void PrintWide(const wchar_t* text, UINT length) {
    for (UINT i = 0; i < length; ++i) {
        wchar_t c = text[i];
        if (c == L'\t')
            Print(" ");
        else if (c == L'\n')
            Print("\\n");
        else if (c == L'\r')
            continue;
        else {
            char bytes[8];
            int pair = (c >= 0xD800 && c < 0xDC00 && i + 1 < length) ? 2 : 1;
            int n = WideCharToMultiByte(CP_UTF8, 0, text + i, pair, bytes, sizeof bytes - 1, NULL,
                                        NULL);
            bytes[n] = 0;
            Print(bytes);
            i += pair - 1;
        }
    }
}

static const char* ControlTypeName(int id) {
    static const char* const names[] = {
        "Button",      "Calendar",    "CheckBox",  "ComboBox", "Edit",     "Hyperlink",
        "Image",       "ListItem",    "List",      "Menu",     "MenuBar",  "MenuItem",
        "ProgressBar", "RadioButton", "ScrollBar", "Slider",   "Spinner",  "StatusBar",
        "Tab",         "TabItem",     "Text",      "ToolBar",  "ToolTip",  "Tree",
        "TreeItem",    "Custom",      "Group",     "Thumb",    "DataGrid", "DataItem",
        "Document",    "SplitButton", "Window",    "Pane",     "Header",   "HeaderItem",
        "Table",       "TitleBar",    "Separator"};
    if (id >= 50000 && id < 50000 + (int)(sizeof names / sizeof *names))
        return names[id - 50000];
    return "Unknown";
}

static void PrintError(const char* call, HRESULT hr) {
    char line[96];
    snprintf(line, sizeof line, "error %s 0x%08lx\n", call, (unsigned long)hr);
    Print(line);
}

// One property; false when the element does not give it.
static BOOL Property(Node node, int id, VARIANT* value) {
    VariantInit(value);
    current = "UiaGetPropertyValue";
    return SUCCEEDED(GetPropertyValue(node, id, value));
}

static void PrintBool(const char* label, Node node, int id) {
    VARIANT v;
    Print("\t");
    Print(label);
    if (Property(node, id, &v) && V_VT(&v) == VT_BOOL)
        Print(V_BOOL(&v) ? "yes" : "no");
    else
        Print("-");
    VariantClear(&v);
}

static void PrintText(const char* label, Node node, int id) {
    VARIANT v;
    Print("\t");
    Print(label);
    if (Property(node, id, &v) && V_VT(&v) == VT_BSTR)
        PrintWide(V_BSTR(&v), SysStringLen(V_BSTR(&v)));
    else
        Print("-");
    VariantClear(&v);
}

static void PrintBox(Node node) {
    VARIANT v;
    Print("\tbox=");
    if (Property(node, BoundingRectangleProperty, &v) && V_VT(&v) == (VT_ARRAY | VT_R8) &&
        V_ARRAY(&v)->rgsabound[0].cElements == 4) {
        double* box = V_ARRAY(&v)->pvData;
        char text[80];
        snprintf(text, sizeof text, "%.0f,%.0f,%.0f,%.0f", box[0], box[1], box[2], box[3]);
        Print(text);
    } else {
        Print("-");
    }
    VariantClear(&v);
}

static void PrintElement(Node node, int depth) {
    char head[32];
    VARIANT v;
    snprintf(head, sizeof head, "%d\t", depth);
    halfLine = 1;
    Print(head);
    if (Property(node, ControlTypeProperty, &v) && V_VT(&v) == VT_I4)
        Print(ControlTypeName(V_I4(&v)));
    else
        Print("-");
    VariantClear(&v);
    PrintText("", node, NameProperty);
    PrintBool("focus=", node, HasKeyboardFocusProperty);
    PrintBool("enabled=", node, IsEnabledProperty);
    PrintText("value=", node, ValueValueProperty);
    PrintBox(node);
    PrintText("description=", node, FullDescriptionProperty);
    Print("\n");
    halfLine = 0;
}

// The node that a request returns in the first column of its first row, or null.
static Node FirstNode(SAFEARRAY* data) {
    Node node = NULL;
    if (data) {
        LONG index[2] = {0, 0};
        VARIANT v;
        VariantInit(&v);
        if (SUCCEEDED(SafeArrayGetElement(data, index, &v))) {
            current = "UiaHUiaNodeFromVariant";
            if (FAILED(NodeFromVariant(&v, &node)))
                node = NULL;
            else
                V_VT(&v) = VT_EMPTY; // the node owns the reference now
        }
        VariantClear(&v);
        SafeArrayDestroy(data);
    }
    return node;
}

static struct Condition TrueCondition = {ConditionTrue};
static struct CacheRequest ElementAlone = {&TrueCondition, ScopeElement, NULL, 0, NULL, 0,
                                           ElementModeFull};

static Node Step(Node from, int direction) {
    SAFEARRAY* data = NULL;
    BSTR tree = NULL;
    current = "UiaNavigate";
    HRESULT hr = Navigate(from, direction, &TrueCondition, &ElementAlone, &data, &tree);
    SysFreeString(tree);
    if (FAILED(hr)) {
        PrintError("UiaNavigate", hr);
        return NULL;
    }
    return FirstNode(data);
}

static void Walk(Node node, int depth) {
    PrintElement(node, depth);
    if (depth >= DeepestLevel)
        return;
    Node child = Step(node, NavigateFirstChild);
    while (child) {
        Walk(child, depth + 1);
        Node next = Step(child, NavigateNextSibling);
        current = "UiaNodeRelease";
        NodeRelease(child);
        child = next;
    }
}

static int Usage(void) {
    Print("usage: uia-client [--limit SECONDS] window TITLE | tree TITLE | focus | point X Y\n");
    return 2;
}

static DWORD WINAPI Run(void* unused) {
    (void)unused;
    current = "CoInitializeEx";
    CoInitializeEx(NULL, COINIT_MULTITHREADED);
    int first = (argc > 2 && wcscmp(argv[1], L"--limit") == 0) ? 3 : 1;
    if (argc <= first)
        return Usage();
    const wchar_t* command = argv[first];
    Node node = NULL;
    HRESULT hr;
    if ((wcscmp(command, L"window") == 0 || wcscmp(command, L"tree") == 0) && argc == first + 2) {
        HWND window = FindWindowW(NULL, argv[first + 1]);
        if (!window) {
            Print("error FindWindowW no-such-window\n");
            return 1;
        }
        current = "UiaNodeFromHandle";
        hr = NodeFromHandle(window, &node);
        if (FAILED(hr)) {
            // What Windows' own fallback would name the window by: its title.
            wchar_t title[512];
            int length = GetWindowTextW(window, title, 512);
            PrintError("UiaNodeFromHandle", hr);
            Print("title\t");
            PrintWide(title, (UINT)length);
            Print("\n");
            return 1;
        }
    } else if (wcscmp(command, L"focus") == 0 && argc == first + 1) {
        SAFEARRAY* data = NULL;
        BSTR tree = NULL;
        current = "UiaNodeFromFocus";
        hr = NodeFromFocus(&ElementAlone, &data, &tree);
        SysFreeString(tree);
        if (FAILED(hr)) {
            PrintError("UiaNodeFromFocus", hr);
            return 1;
        }
        node = FirstNode(data);
    } else if (wcscmp(command, L"point") == 0 && argc == first + 3) {
        SAFEARRAY* data = NULL;
        BSTR tree = NULL;
        current = "UiaNodeFromPoint";
        hr = NodeFromPoint(_wtof(argv[first + 1]), _wtof(argv[first + 2]), &ElementAlone, &data,
                           &tree);
        SysFreeString(tree);
        if (FAILED(hr)) {
            PrintError("UiaNodeFromPoint", hr);
            return 1;
        }
        node = FirstNode(data);
    } else {
        return Usage();
    }
    if (!node) {
        Print("error no-element 0\n");
        return 1;
    }
    if (wcscmp(command, L"tree") == 0)
        Walk(node, 0);
    else
        PrintElement(node, 0);
    current = "UiaNodeRelease";
    NodeRelease(node);
    current = "done";
    return 0;
}

// Wine's exception for a function that a DLL exports as a stub; its second parameter names the
// function.
static const DWORD WineStubException = 0x80000100;

static LONG WINAPI Unimplemented(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD* record = exception->ExceptionRecord;
    if (record->ExceptionCode != WineStubException)
        return EXCEPTION_CONTINUE_SEARCH;
    Print(halfLine ? "\nunimplemented " : "unimplemented ");
    Print(record->NumberParameters > 1 && record->ExceptionInformation[1] > 0xffff
              ? (const char*)record->ExceptionInformation[1]
              : current);
    Print("\n");
    TerminateProcess(GetCurrentProcess(), 4);
    return EXCEPTION_CONTINUE_SEARCH;
}

int main(void) {
    argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    if (!core) {
        Print("error LoadLibrary uiautomationcore.dll\n");
        return 1;
    }
    NodeFromHandle = (NodeFromHandleFn)(void (*)(void))GetProcAddress(core, "UiaNodeFromHandle");
    GetPropertyValue =
        (GetPropertyValueFn)(void (*)(void))GetProcAddress(core, "UiaGetPropertyValue");
    Navigate = (NavigateFn)(void (*)(void))GetProcAddress(core, "UiaNavigate");
    NodeFromFocus = (NodeFromFocusFn)(void (*)(void))GetProcAddress(core, "UiaNodeFromFocus");
    NodeFromPoint = (NodeFromPointFn)(void (*)(void))GetProcAddress(core, "UiaNodeFromPoint");
    NodeFromVariant =
        (NodeFromVariantFn)(void (*)(void))GetProcAddress(core, "UiaHUiaNodeFromVariant");
    NodeRelease = (NodeReleaseFn)(void (*)(void))GetProcAddress(core, "UiaNodeRelease");
    if (!NodeFromHandle || !GetPropertyValue || !Navigate || !NodeFromFocus || !NodeFromPoint ||
        !NodeFromVariant || !NodeRelease) {
        Print("error GetProcAddress a client function is missing\n");
        return 1;
    }
    AddVectoredExceptionHandler(1, Unimplemented);
    DWORD limit = 10;
    if (argc > 2 && wcscmp(argv[1], L"--limit") == 0)
        limit = (DWORD)_wtoi(argv[2]);
    HANDLE worker = CreateThread(NULL, 0, Run, NULL, 0, NULL);
    if (WaitForSingleObject(worker, limit * 1000) == WAIT_TIMEOUT) {
        Print(halfLine ? "\nhang " : "hang ");
        Print(current);
        Print("\n");
        // The stuck call may hold locks that a normal exit would wait on.
        TerminateProcess(GetCurrentProcess(), 3);
    }
    DWORD status = 1;
    GetExitCodeThread(worker, &status);
    return (int)status;
}
