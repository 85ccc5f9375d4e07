/* Which of a program's icons Windows shows for it: the first icon group, as the shell takes it
 * (index 0, as a shortcut's or an uninstall entry's "PROGRAM,0"), compared with the named groups.
 * Built with MinGW and run under Wine by installed_game.sh.
 *
 *   icon_pick.exe PROGRAM.exe EXPECTED_GROUP OTHER_GROUP
 *
 * Exit code 0 when the first group is EXPECTED_GROUP and index 0's icon has its pixels (and not
 * OTHER_GROUP's) at 16 and 48 px; otherwise 1. Either way it prints what it found. */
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

/* How many pixels of two size x size pictures differ in colour (alpha aside: the shell's copy and
 * LoadImage's may keep it differently). */
static int Differing(const unsigned char* a, const unsigned char* b, int size)
{
    int count = 0;
    for (int i = 0; i < size * size * 4; i += 4)
        count += memcmp(a + i, b + i, 3) != 0;
    return count;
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
    int ok = wcscmp(first, argv[2]) == 0;
    wprintf(L"the first icon group: %ls", first);
    /* 16 px (lists, the taskbar's small icons) and 48 px (Explorer's icons), which MAINICON
     * has no image of: its own 32 px image would be scaled. */
    const int sizes[] = {16, 48};
    for (int k = 0; k < 2; ++k) {
        const int size = sizes[k];
        HICON shownIcon = NULL;
        UINT id = 0;
        PrivateExtractIconsW(argv[1], 0, size, size, &shownIcon, &id, 1, 0);
        unsigned char* shown = Pixels(shownIcon, size);
        unsigned char* expected = Pixels((HICON)LoadImageW(module, argv[2], IMAGE_ICON, size, size, 0), size);
        unsigned char* other = Pixels((HICON)LoadImageW(module, argv[3], IMAGE_ICON, size, size, 0), size);
        if (!shown || !expected || !other) {
            wprintf(L"; at %d px an icon could not be read\n", size);
            return 1;
        }
        const int fromExpected = Differing(shown, expected, size), fromOther = Differing(shown, other, size);
        wprintf(L"; index 0 at %d px: %d pixels off %ls's, %d off %ls's", size, fromExpected, argv[2], fromOther, argv[3]);
        ok = ok && fromExpected == 0 && fromOther > 0;
    }
    wprintf(L"\n");
    return ok ? 0 : 1;
}
