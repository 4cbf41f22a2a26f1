/* Lists the visible top-level windows that have a title, one a line:
 *   <client width>x<client height> TAB <program file> TAB <title>
 * in UTF-8, for the installer check (check-installer.sh) under Wine.
 *
 *   window-list.exe [TITLE SECONDS]
 *
 * With a title, it first waits up to SECONDS for a visible window of exactly that title,
 * and ends with status 1 if none came.
 * Built by the check with the cross compiler (x86_64-w64-mingw32-gcc-posix -municode). */
#include <windows.h>

#include <stdio.h>
#include <wchar.h>

static const wchar_t *wanted;
static int found;

static void print_utf8(const wchar_t *text) {
    char bytes[4096];
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    fputs(n > 0 ? bytes : "?", stdout);
}

static BOOL CALLBACK look(HWND window, LPARAM print) {
    wchar_t title[1024];
    if (!IsWindowVisible(window) || GetWindowTextW(window, title, 1024) <= 0)
        return TRUE;
    if (wanted && wcscmp(title, wanted) == 0)
        found = 1;
    if (!print)
        return TRUE;

    RECT client = {0, 0, 0, 0};
    GetClientRect(window, &client);
    wchar_t program[MAX_PATH] = L"?";
    DWORD process_id = 0;
    GetWindowThreadProcessId(window, &process_id);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
    if (process) {
        DWORD size = MAX_PATH;
        if (!QueryFullProcessImageNameW(process, 0, program, &size))
            wcscpy(program, L"?");
        CloseHandle(process);
    }
    printf("%ldx%ld\t", client.right - client.left, client.bottom - client.top);
    print_utf8(program);
    putchar('\t');
    print_utf8(title);
    putchar('\n');
    return TRUE;
}

int wmain(int argc, wchar_t **argv) {
    if (argc == 3) {
        wanted = argv[1];
        DWORD deadline = GetTickCount() + (DWORD)_wtoi(argv[2]) * 1000;
        while (EnumWindows(look, 0), !found && (LONG)(deadline - GetTickCount()) > 0)
            Sleep(250);
        if (!found) {
            fputs("window-list: no window of that title\n", stderr);
            EnumWindows(look, 1);
            return 1;
        }
    }
    EnumWindows(look, 1);
    return 0;
}
