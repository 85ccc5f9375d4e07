#!/usr/bin/env bash
# The install step's DLL search (cmake/windows_runtime_dlls.cmake) on small programs built here
# with MinGW: one importing only Windows and a DLL it is given passes and ships just that DLL
# (found whatever the case of its name); one importing a DLL found nowhere stops the install
# and names it.
#
#   tests/installed_windows/dll_check.sh WORKDIR
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
work="$1"
rm -rf "$work"
mkdir -p "$work/libs" "$work/out"
work="$(realpath "$work")"
cc=x86_64-w64-mingw32-gcc-posix

fail() { echo "dll check: FAIL: $*" >&2; exit 1; }

cd "$work"
# A DLL of our own, as Qt's are: shipped when found.
echo '__declspec(dllexport) int own(void) { return 1; }' >own.c
$cc -shared -o libs/Own.dll own.c -Wl,--out-implib,libown.a
# An import library for a DLL that exists nowhere.
printf 'LIBRARY nowhere.dll\nEXPORTS\nmissing\n' >nowhere.def
x86_64-w64-mingw32-dlltool -d nowhere.def -l libnowhere.a
cat >good.c <<'EOF'
#include <windows.h>
int own(void);
int main(void) { MessageBoxW(0, L"", L"", 0); return own(); }
EOF
cat >bad.c <<'EOF'
int own(void);
int missing(void);
int main(void) { return own() + missing(); }
EOF
$cc -o good.exe good.c -L. -lown -luser32
$cc -o bad.exe bad.c -L. -lown -lnowhere

run() {
  cmake -Dtavimo_program="$work/$1" -Dtavimo_modules= -Dtavimo_dirs="$work/libs" \
    -Dtavimo_bindir=. -Dtavimo_lookup="$work/lookup" -DCMAKE_INSTALL_PREFIX="$work/out/$1" \
    -DCMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM=windows+pe -DCMAKE_GET_RUNTIME_DEPENDENCIES_TOOL=objdump \
    -DCMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND=x86_64-w64-mingw32-objdump \
    -P "$repo/cmake/windows_runtime_dlls.cmake" >"$work/$1.log" 2>&1
}

run good.exe || fail "a program importing Windows and a found DLL was refused: $(cat good.exe.log)"
shipped=$(cd out/good.exe && find . -type f | sort)
[ "$shipped" = "./Own.dll" ] || fail "shipped for good.exe: '$shipped', expected just Own.dll"

if run bad.exe; then fail "a program importing nowhere.dll was accepted"; fi
grep -q "nowhere.dll" bad.exe.log || fail "the refusal does not name nowhere.dll: $(cat bad.exe.log)"
grep -qi "own.dll" <(sed -n '/neither shipped/,$p' bad.exe.log | grep -v searched) &&
  fail "the refusal also names Own.dll, which was found: $(cat bad.exe.log)"
echo "dll check: passed"
