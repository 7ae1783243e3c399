; Sorvanto's installer, compiled by makensis from package.cmake, which defines VERSION, VERSION4,
; STAGE (the folder to install), FILES_NSH (a Delete line for every file in it), ICON and OUTFILE.
; It writes the program's folder, one Start-menu entry and the uninstaller's key in the system's list
; of programs, and nothing else; the uninstaller removes exactly those. /S installs and uninstalls
; silently, as NSIS gives every installer.
; A 64-bit installer for the 64-bit program: it needs no 32-bit subsystem, which Wine without its
; 32-bit part lacks, and on a 32-bit Windows it does not start at all, as the program would not.
Target amd64-unicode
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Sorvanto"

Name "Sorvanto"
Caption "Sorvanto ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\Sorvanto"
RequestExecutionLevel admin
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "Sorvanto"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Sorvanto ${VERSION} installer"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT licence; the window's font: SIL Open Font License 1.1"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Sorvanto"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  SetShellVarContext all
  CreateShortCut "$SMPROGRAMS\Sorvanto.lnk" "$INSTDIR\Sorvanto.exe" "" "$INSTDIR\Sorvanto.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Sorvanto"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Sorvanto"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Sorvanto.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !include "${FILES_NSH}"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: a recording of the user's own stays, and so does its folder.
  RMDir "$INSTDIR\Sound"
  RMDir "$INSTDIR"

  SetShellVarContext all
  Delete "$SMPROGRAMS\Sorvanto.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
