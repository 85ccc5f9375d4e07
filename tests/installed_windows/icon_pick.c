/* Which of a program's icons Windows shows for it: the first icon group, as the shell takes it
 * (ExtractIconEx at index 0, as a shortcut's or an uninstall entry's "PROGRAM,0"), compared with
 * the named groups. Built with MinGW and run under Wine by installed_game.sh.
 *
 *   icon_pick.exe PROGRAM.exe EXPECTED_GROUP OTHER_GROUP
 *
 * Exit code 0 when the first group is EXPECTED_GROUP and index 0's small icon has its pixels
 * (and not OTHER_GROUP's); otherwise 1, with what was found. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static wchar_t first[256];

static BOOL CALLBACK FirstGroup(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR unused)
{
    (void)module; (void)type; (void)unused;
    if (IS_INTRESOURCE(name))
        swprintf(first, 256, L"#%u", (unsigned)(ULONG_PTR)name);
    else
        wcsncpy(first, name, 255);
    return FALSE; /* the first is enough */
}

/* The icon's colour pixels as 32-bit BGRA, size x size; NULL when they cannot be read. */
static unsigned char* Pixels(HICON icon, int size)
{
    ICONINFO info;
    if (!icon || !GetIconInfo(icon, &info))
        return NULL;
    BITMAPINFO bi;
    memset(&bi, 0, sizeof bi);
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = size;
    bi.bmiHeader.biHeight = -size;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    unsigned char* pixels = calloc((size_t)size * size, 4);
    HDC dc = GetDC(NULL);
    const int rows = GetDIBits(dc, info.hbmColor, 0, (UINT)size, pixels, &bi, DIB_RGB_COLORS);
    ReleaseDC(NULL, dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    if (rows != size) {
        free(pixels);
        return NULL;
    }
    return pixels;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4) {
        fwprintf(stderr, L"usage: icon_pick PROGRAM EXPECTED_GROUP OTHER_GROUP\n");
        return 2;
    }
    HMODULE module = LoadLibraryExW(argv[1], NULL, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        fwprintf(stderr, L"icon_pick: cannot open %ls (%lu)\n", argv[1], GetLastError());
        return 1;
    }
    EnumResourceNamesW(module, (LPCWSTR)RT_GROUP_ICON, FirstGroup, 0);
    const int size = GetSystemMetrics(SM_CXSMICON);
    HICON large = NULL, small = NULL;
    const UINT groups = ExtractIconExW(argv[1], -1, NULL, NULL, 0);
    ExtractIconExW(argv[1], 0, &large, &small, 1);
    unsigned char* shown = Pixels(small, size);
    unsigned char* expected = Pixels((HICON)LoadImageW(module, argv[2], IMAGE_ICON, size, size, 0), size);
    unsigned char* other = Pixels((HICON)LoadImageW(module, argv[3], IMAGE_ICON, size, size, 0), size);
    const size_t bytes = (size_t)size * size * 4;
    const int isExpected = shown && expected && memcmp(shown, expected, bytes) == 0;
    const int isOther = shown && other && memcmp(shown, other, bytes) == 0;
    wprintf(L"icon groups: %u; the first: %ls; index 0 at %d px is %ls's: %ls, %ls's: %ls\n", groups, first, size,
            argv[2], isExpected ? L"yes" : L"no", argv[3], isOther ? L"yes" : L"no");
    return wcscmp(first, argv[2]) == 0 && isExpected && !isOther ? 0 : 1;
}
