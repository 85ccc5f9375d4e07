; The Windows installer (NSIS). Made by scripts/windows-package.sh, which passes:
;   VERSION, SOURCE (the game's folder), OUTFILE, ICON (every size Windows shows), COPYRIGHT,
;   UNINSTALL_LIST (what to delete again)
;
; Exit codes, with /S as without (the README lists them):
;   0 installed (uninstalled)         1 cancelled by the player
;   2 stopped by an error             3 the game is running: nothing was changed
;   4 not a 64-bit Windows
Unicode true
; The 64-bit stub: the game is 64-bit, and a 32-bit one does nothing under a 64-bit-only Wine.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "LogicLib.nsh"
!include "x64.nsh"
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavimo"
; The named mutex a running game holds (app/running_mark.h), in either namespace.
!define RUNNING_MARK_GLOBAL "Global\TavimoRunning"
!define RUNNING_MARK_LOCAL "Local\TavimoRunning"
!define EXIT_RUNNING 3
!define EXIT_NOT_64_BIT 4
; Where the game keeps what is the player's (desktop/standard_folders): never touched here.
!define KEPT_TEXT "您的最佳成绩（%APPDATA%\tavimo\best-times.json）和声音开关（%LOCALAPPDATA%\tavimo\settings.ini）保存在您自己的用户文件夹里，安装和卸载都不会改动或删除它们。"

Name "Tavimo"
Caption "Tavimo ${VERSION} 安装"
UninstallCaption "Tavimo ${VERSION} 卸载"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tavimo"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "Tavimo"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Tavimo ${VERSION} 安装程序"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COPYRIGHT}"

; ---- Pages: Chinese wherever the installer runs, as the game is ----
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_WELCOMEPAGE_TITLE "欢迎安装 Tavimo ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Tavimo 是一个交换动物头像、三个连成一线就消除的小游戏。$\r$\n$\r$\n安装前请先关闭正在运行的 Tavimo。$\r$\n$\r$\n${KEPT_TEXT}$\r$\n$\r$\n点击“下一步”继续。"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Tavimo 已安装"
!define MUI_FINISHPAGE_TEXT "Tavimo ${VERSION} 已安装到$\r$\n$INSTDIR$\r$\n开始菜单里有它的快捷方式。"
!define MUI_FINISHPAGE_RUN ""
!define MUI_FINISHPAGE_RUN_TEXT "启动 Tavimo"
!define MUI_FINISHPAGE_RUN_FUNCTION StartGame
; The finish page's second box: a desktop shortcut, only when asked for.
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_TEXT "在桌面上创建快捷方式"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION CreateDesktopShortcut
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "将从下面的文件夹中卸载 Tavimo。卸载前请先关闭正在运行的 Tavimo。$\r$\n${KEPT_TEXT}"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Tavimo 已卸载"
!define MUI_FINISHPAGE_TEXT "Tavimo 已从您的电脑上卸载。$\r$\n$\r$\n${KEPT_TEXT}"
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "SimpChinese"

; ---- Shared by the installer and the uninstaller ----
!macro SHARED_FUNCTIONS UN
; Pushes 1 when a game runs (in any session), else 0. A mutex of another user's that this
; account may not open still exists, so "access denied" counts as running.
Function ${UN}GameRuns
  Push $0
  Push $1
  Push $2
  StrCpy $2 0
  ${ForEach} $3 1 2 + 1
    ${If} $3 == 1
      System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK_GLOBAL}") p.r0 ?e'
    ${Else}
      System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MARK_LOCAL}") p.r0 ?e'
    ${EndIf}
    Pop $1
    ${If} $0 != 0
      System::Call 'kernel32::CloseHandle(p r0)'
      StrCpy $2 1
    ${ElseIf} $1 == 5
      StrCpy $2 1
    ${EndIf}
  ${Next}
  StrCpy $0 $2
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Refuses, with exit code 3, while the game runs: Windows cannot replace or remove a running
; program, and a half-done install or uninstall leaves a game that no longer starts.
Function ${UN}RefuseWhileRunning
  Exch $4 ; what is refused, for the message
  Push $0
  ${Do}
    Call ${UN}GameRuns
    Pop $0
    ${If} $0 == 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Tavimo 正在运行，现在不能$4。$\r$\n$\r$\n请先关闭游戏，再点“重试”。" /SD IDCANCEL IDRETRY +2
    Goto refused
  ${Loop}
  Pop $0
  Pop $4
  Return
refused:
  SetErrorLevel ${EXIT_RUNNING}
  Quit
FunctionEnd

; The folder above $R0, or "" when there is none ("C:" has none).
Function ${UN}ParentOf
  Push $1
  Push $2
  StrLen $1 $R0
  ${Do}
    IntOp $1 $1 - 1
    ${If} $1 <= 0
      StrCpy $R0 ""
      ${Break}
    ${EndIf}
    StrCpy $2 $R0 1 $1
    ${If} $2 == "\"
      StrCpy $R0 $R0 $1
      ${Break}
    ${EndIf}
  ${Loop}
  Pop $2
  Pop $1
FunctionEnd
!macroend
!insertmacro SHARED_FUNCTIONS ""
!insertmacro SHARED_FUNCTIONS "un."

; ---- The installer ----
Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Tavimo 需要 64 位的 Windows。" /SD IDOK
    SetErrorLevel ${EXIT_NOT_64_BIT}
    Quit
  ${EndIf}
  SetRegView 64
  Push "安装"
  Call RefuseWhileRunning
FunctionEnd

; Through Explorer, so that the game runs as the player and not with the installer's administrator
; rights: an administrator who is someone else would otherwise get the player's records and switches.
Function StartGame
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\tavimo.exe"'
FunctionEnd

Function CreateDesktopShortcut
  SetShellVarContext all
  CreateShortcut "$DESKTOP\Tavimo.lnk" "$INSTDIR\tavimo.exe" "" "$INSTDIR\tavimo.exe" 0
FunctionEnd

Section
  ; Again: the game may have been started while the pages were shown.
  Push "安装"
  Call RefuseWhileRunning

  ; How many folders above $INSTDIR this install makes (C:\游戏 for C:\游戏\Tavimo): the
  ; uninstaller removes those again when they are left empty. An install over an earlier one in
  ; the same place keeps the earlier count.
  StrCpy $R1 0
  StrCpy $R0 "$INSTDIR"
  ${Do}
    Call ParentOf
    ${If} $R0 == ""
    ${OrIf} ${FileExists} "$R0\*.*"
      ${Break}
    ${EndIf}
    IntOp $R1 $R1 + 1
  ${Loop}
  ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R2 == "$INSTDIR"
    ReadRegDWORD $R3 HKLM "${UNINSTALL_KEY}" "CreatedFolderLevels"
    ${If} $R3 > $R1
      StrCpy $R1 $R3
    ${EndIf}
  ${EndIf}

  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext all
  ; Index 0 is the program's first icon group: every size Windows shows.
  CreateShortcut "$SMPROGRAMS\Tavimo.lnk" "$INSTDIR\tavimo.exe" "" "$INSTDIR\tavimo.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tavimo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavimo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tavimo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "CreatedFolderLevels" $R1
  ; In KiB, as the installed-apps list shows it.
  SectionGetSize 0 $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; ---- The uninstaller ----
Function un.onInit
  SetRegView 64
  Push "卸载"
  Call un.RefuseWhileRunning
FunctionEnd

; Only what the installer put there: the player's records and switches live in the
; user's application-data folder and stay, and so does anything the player put beside the game.
Section "Uninstall"
  Push "卸载"
  Call un.RefuseWhileRunning
  ReadRegDWORD $R1 HKLM "${UNINSTALL_KEY}" "CreatedFolderLevels"

  SetShellVarContext all
  Delete "$SMPROGRAMS\Tavimo.lnk"
  Delete "$DESKTOP\Tavimo.lnk"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The folders the installer made above it, deepest first, each only when empty.
  StrCpy $R0 "$INSTDIR"
  ${While} $R1 > 0
    Call un.ParentOf
    ${If} $R0 == ""
      ${Break}
    ${EndIf}
    RMDir "$R0"
    ${If} ${FileExists} "$R0\*.*"
      ${Break}
    ${EndIf}
    IntOp $R1 $R1 - 1
  ${EndWhile}
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
