; Sorvanto's installer, compiled by makensis from package.cmake, which defines VERSION, VERSION4,
; COMPANY, COPYRIGHT, RUNNING_MUTEX, STAGE (the folder to install), FILES_NSH (a Delete line for every
; file in it), ICON and OUTFILE.
; It writes the program's folder, one Start-menu entry and the uninstaller's key in the system's list
; of programs, and nothing else; the uninstaller removes exactly those. /S installs and uninstalls
; silently, as NSIS gives every installer.
; Neither starts while Sorvanto runs: Windows keeps a running program's file locked, so an install
; would stop half way and an uninstall would leave the program behind. Asked, the user closes Sorvanto
; and retries, or cancels; silent, they end with exit code 2 and change nothing.
; They speak Simplified Chinese on a Chinese Windows and English elsewhere, with NSIS's own texts.
; A 64-bit installer for the 64-bit program: it needs no 32-bit subsystem, which Wine without its
; 32-bit part lacks, and on a 32-bit Windows it does not start at all, as the program would not.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Sorvanto"

Name "Sorvanto"
Caption "$(SorvantoSetupCaption)"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Sorvanto"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "Sorvanto"
VIAddVersionKey /LANG=0 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Sorvanto ${VERSION} installer"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COPYRIGHT}, MIT licence; the window's font: SIL Open Font License 1.1"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The first language is the one for a system whose language is not loaded; NSIS chooses by the
; system's language at start.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\SimpChinese.nlf"
LangString SorvantoSetupCaption ${LANG_ENGLISH} "Sorvanto ${VERSION} Setup"
LangString SorvantoSetupCaption ${LANG_SIMPCHINESE} "Sorvanto ${VERSION} 安装"
LangString CloseSorvantoToInstall ${LANG_ENGLISH} \
  "Sorvanto is running. Close it, then choose Retry to install, or Cancel to stop."
LangString CloseSorvantoToInstall ${LANG_SIMPCHINESE} \
  "Sorvanto 正在运行。请先关闭它，然后点“重试”继续安装，或点“取消”退出安装。"
LangString CloseSorvantoToUninstall ${LANG_ENGLISH} \
  "Sorvanto is running. Close it, then choose Retry to uninstall, or Cancel to stop."
LangString CloseSorvantoToUninstall ${LANG_SIMPCHINESE} \
  "Sorvanto 正在运行。请先关闭它，然后点“重试”继续卸载，或点“取消”退出卸载。"

; Waits until no Sorvanto runs: it holds the named mutex RUNNING_MUTEX while it does. A mutex that
; exists but may not be opened (another user's copy) counts as running. Silent, or cancelled, the
; installer or uninstaller ends here with exit code 2, before it has changed anything.
!macro WAIT_FOR_SORVANTO_TO_END prefix message
Function ${prefix}WaitForSorvantoToEnd
  Push $0
  Push $1
  retry:
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0 ?e'
    Pop $1
    StrCmp $0 0 unopened
    System::Call 'kernel32::CloseHandle(p r0)'
    Goto running
  unopened:
    StrCmp $1 5 running done ; ERROR_ACCESS_DENIED
  running:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(${message})" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
  done:
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro WAIT_FOR_SORVANTO_TO_END "" CloseSorvantoToInstall
!insertmacro WAIT_FOR_SORVANTO_TO_END "un." CloseSorvantoToUninstall

Function .onInit
  Call WaitForSorvantoToEnd
FunctionEnd

Function un.onInit
  Call un.WaitForSorvantoToEnd
FunctionEnd

Section "Sorvanto"
  ; Again: it may have been started while the pages were shown.
  Call WaitForSorvantoToEnd
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  SetShellVarContext all
  CreateShortCut "$SMPROGRAMS\Sorvanto.lnk" "$INSTDIR\Sorvanto.exe" "" "$INSTDIR\Sorvanto.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Sorvanto"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Sorvanto.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size the system's list of programs shows, in KiB.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Call un.WaitForSorvantoToEnd
  !include "${FILES_NSH}"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: a recording of the user's own stays, and so does its folder.
  RMDir "$INSTDIR\Sound"
  RMDir "$INSTDIR"

  SetShellVarContext all
  Delete "$SMPROGRAMS\Sorvanto.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
