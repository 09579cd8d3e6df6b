#!/usr/bin/env bash
# PICTRA.exe must start on a Windows 10 or 11 machine with nothing installed: it may import only
# DLLs that every such Windows has.
set -euo pipefail
exe=$1
allowed=" advapi32.dll authz.dll comdlg32.dll d3d9.dll d3d11.dll dwmapi.dll dwrite.dll dxgi.dll
  gdi32.dll imm32.dll kernel32.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll shcore.dll
  shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll
  wtsapi32.dll winspool.drv mpr.dll api-ms-win-core-synch-l1-2-0.dll
  api-ms-win-core-winrt-l1-1-0.dll api-ms-win-core-winrt-string-l1-1-0.dll "
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
[ -n "$imports" ] || { echo "no imports read from $exe"; exit 1; }
status=0
for dll in $imports; do
  case "$allowed" in
    *[[:space:]]"$dll"[[:space:]]*) echo "ok      $dll" ;;
    *) echo "foreign $dll"; status=1 ;;
  esac
done
x86_64-w64-mingw32-objdump -h "$exe" | grep -q "\.debug" && { echo "not stripped"; status=1; }
exit $status
