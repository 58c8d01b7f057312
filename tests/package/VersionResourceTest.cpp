// What Windows reads from Tillora.exe besides its code: the version resource (Explorer's
// Properties, installers, Add/Remove Programs) against the numbers of resources/Version.h
// and the About box of the running program; and the manifest, as the loader takes it into
// an activation context and as the running program uses it.
#include "gui/CommandTestFixture.h"
#include "gui/GuiDriver.h"
#include "package/VersionInfo.h"
#include "resources/ResourceIds.h"
#include "resources/Version.h"

#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace gui;

namespace {

std::string TilloraExe()
{
    return WindowsPath(TILLORA_EXE);
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Whether a loaded comctl32.dll is the one of the side-by-side assembly
// Microsoft.Windows.Common-Controls 6.0, the one with themed controls. (Under Wine its own
// version resource says 5.81, so the assembly it was loaded from is what tells.)
bool IsCommonControls6(const std::string& path)
{
    std::string lower = Lower(path);
    return lower.find("\\winsxs\\") != std::string::npos &&
           lower.find("microsoft.windows.common-controls_6595b64144ccf1df_6.") != std::string::npos;
}

// The version numbers of the header, written out here rather than by its own macros.
std::string HeaderVersion(bool all4)
{
    char text[64];
    if (all4)
        snprintf(text, sizeof text, "%d.%d.%d.%d", TILLORA_VERSION_MAJOR, TILLORA_VERSION_MINOR, TILLORA_VERSION_PATCH,
                 TILLORA_VERSION_BUILD);
    else
        snprintf(text, sizeof text, "%d.%d", TILLORA_VERSION_MAJOR, TILLORA_VERSION_MINOR);
    return text;
}

TEST(VersionResourceTest, FixedPartCarriesTheHeaderNumbers)
{
    VersionInfo info(TilloraExe());
    ASSERT_FALSE(info.IsEmpty()) << "Tillora.exe has no version resource";
    const VS_FIXEDFILEINFO* fixed = info.Fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    DWORD high = (TILLORA_VERSION_MAJOR << 16) | TILLORA_VERSION_MINOR;
    DWORD low = (TILLORA_VERSION_PATCH << 16) | TILLORA_VERSION_BUILD;
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    // A release: not marked as a debug, pre-release, patched or private build.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);
}

TEST(VersionResourceTest, StringsNameTheProgramItsMakerAndItsVersion)
{
    VersionInfo info(TilloraExe());
    ASSERT_FALSE(info.IsEmpty());
    // U.S. English (0x0409) in Unicode (code page 1200).
    EXPECT_EQ(info.Translations(), (std::vector<DWORD>{MAKELONG(0x0409, 1200)}));
    const struct {
        const char* name;
        std::string expected;
    } strings[] = {
        {"ProductName", "Tillora"},
        {"CompanyName", "VarnholtSoft"},
        {"FileDescription", "Tillora checking-account register"},
        {"LegalCopyright", "Copyright (c) 2026 VarnholtSoft"},
        {"OriginalFilename", "Tillora.exe"},
        {"InternalName", "Tillora"},
        {"FileVersion", HeaderVersion(true)},
        {"ProductVersion", HeaderVersion(false)},
    };
    for (const auto& entry : strings)
        EXPECT_EQ(info.String(entry.name), entry.expected) << entry.name;
}

// The About box of the program, opened from its menu with an account open, as a user does.
class AboutVersionTest : public commandtest::CommandTest {};

TEST_F(AboutVersionTest, AboutBoxShowsTheVersionAndMakerOfTheResource)
{
    VersionInfo info(TilloraExe());
    ASSERT_FALSE(info.IsEmpty());
    OpenAccount("Checking", {commandtest::Opening(100.0)});
    Choose(IDM_ABOUT);
    HWND about = WaitForDialog(m_App.ProcessId(), "About");
    ASSERT_NE(about, nullptr);
    m_App.WaitForIdle();

    EXPECT_EQ(WindowText(Control(about, IDC_LABEL_3)), "Version " + info.String("ProductVersion"));
    EXPECT_EQ(WindowText(Control(about, IDC_LABEL_3)), "Version " + HeaderVersion(false));
    EXPECT_EQ(WindowText(Control(about, IDC_LABEL_4)), info.String("LegalCopyright"));
    EXPECT_EQ(WindowText(Control(about, IDC_LABEL_6)), info.String("CompanyName"));

    ClickButton(Control(about, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
}

// The running program's dialogs are made with the common controls the manifest asks for.
TEST_F(AboutVersionTest, RunningProgramUsesCommonControlsVersion6)
{
    OpenAccount("Checking", {commandtest::Opening(100.0)});
    Choose(IDM_ABOUT);
    HWND about = WaitForDialog(m_App.ProcessId(), "About");
    ASSERT_NE(about, nullptr);
    m_App.WaitForIdle();

    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, m_App.ProcessId());
    ASSERT_NE(process, nullptr);
    HMODULE modules[512];
    DWORD bytes = 0;
    ASSERT_TRUE(EnumProcessModules(process, modules, sizeof modules, &bytes));
    std::string commonControls;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
        char path[MAX_PATH] = {};
        GetModuleFileNameExA(process, modules[i], path, MAX_PATH);
        std::string lower = Lower(path);
        if (lower.size() >= 12 && lower.compare(lower.size() - 12, 12, "comctl32.dll") == 0)
            commonControls = path;
    }
    CloseHandle(process);
    ASSERT_FALSE(commonControls.empty()) << "no common controls loaded";
    EXPECT_TRUE(IsCommonControls6(commonControls)) << commonControls;

    ClickButton(Control(about, IDOK));
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
}

// The manifest as the loader reads it: an activation context made from the program's
// manifest resource, then asked what it holds.
class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Exe = TilloraExe();
        ACTCTXA context = {};
        context.cbSize = sizeof context;
        context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        context.lpSource = m_Exe.c_str();
        context.lpResourceName = MAKEINTRESOURCEA(1);
        m_Context = CreateActCtxA(&context);
        ASSERT_NE(m_Context, INVALID_HANDLE_VALUE)
            << "the manifest resource is missing or malformed, error " << GetLastError();
    }
    void TearDown() override
    {
        if (m_Context != INVALID_HANDLE_VALUE)
            ReleaseActCtx(m_Context);
    }

    std::string m_Exe;
    HANDLE m_Context = INVALID_HANDLE_VALUE;
};

TEST_F(ManifestTest, AsksToRunAsInvokerWithoutUiAccess)
{
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
    SIZE_T written = 0;
    ASSERT_TRUE(
        QueryActCtxW(0, m_Context, nullptr, RunlevelInformationInActivationContext, &level, sizeof level, &written));
    EXPECT_EQ(level.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(level.UiAccess, 0u);
}

TEST_F(ManifestTest, NamesWindows7To11AsSupported)
{
    // The element layout has grown between Windows versions, so the elements are stepped
    // through by the size the query reports.
    alignas(8) unsigned char buffer[1024] = {};
    SIZE_T written = 0;
    ASSERT_TRUE(QueryActCtxW(0, m_Context, nullptr, CompatibilityInformationInActivationContext, buffer, sizeof buffer,
                             &written));
    DWORD count = 0;
    memcpy(&count, buffer, sizeof count);
    ASSERT_EQ(count, 4u);
    const size_t first = 8;
    const size_t stride = (written - first) / count;
    ASSERT_GE(stride, sizeof(GUID) + sizeof(DWORD));
    std::vector<std::string> ids;
    for (DWORD i = 0; i < count; ++i) {
        GUID id;
        memcpy(&id, buffer + first + i * stride, sizeof id);
        char text[40];
        snprintf(text, sizeof text, "%08lx-%04x-%04x", static_cast<unsigned long>(id.Data1), id.Data2, id.Data3);
        ids.push_back(text);
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{
                       "1f676c76-80e1-4239",     // Windows 8.1
                       "35138b9a-5d96-4fbd",     // Windows 7
                       "4a2f28e3-53b9-4441",     // Windows 8
                       "8e0f7a12-bfb3-4fe8",     // Windows 10 and 11
                   }));
}

TEST_F(ManifestTest, BindsTheCommonControlsOfVersion6)
{
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(ActivateActCtx(m_Context, &cookie));
    HMODULE controls = LoadLibraryA("comctl32.dll");
    char path[MAX_PATH] = {};
    if (controls)
        GetModuleFileNameA(controls, path, MAX_PATH);
    DeactivateActCtx(0, cookie);
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(IsCommonControls6(path)) << path;
    FreeLibrary(controls);
}

} // namespace
