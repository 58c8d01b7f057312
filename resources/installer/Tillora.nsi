; Tillora's installer and uninstaller, made on Linux by makensis (scripts/package.sh), which
; defines VERSION_TEXT (1.0), FILE_VERSION (1.0.0.0), STAGE_DIR (the folder that holds
; Tillora.exe, Tillora.html and Readme.txt) and OUT_FILE.
;
; An administrator installs for every user of the computer (Program Files\Tillora, the
; common Start menu, the uninstall entry under HKLM); anyone else installs for themselves
; (their own programs folder, their Start menu, HKCU). /CurrentUser asks for the second
; even of an administrator; /D=folder chooses the folder; /S installs or removes silently.
; The uninstaller removes exactly what was installed. The user's accounts (Documents\
; VarnholtSoft\Tillora) and settings (application data, VarnholtSoft\Tillora) are the
; user's own and are never touched.

!ifndef VERSION_TEXT | FILE_VERSION | STAGE_DIR | OUT_FILE
  !error "Made by scripts/package.sh, which defines VERSION_TEXT, FILE_VERSION, STAGE_DIR and OUT_FILE"
!endif

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel highest
ManifestDPIAware true

!include LogicLib.nsh
!include FileFunc.nsh
!include MUI2.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tillora"
; The running program holds a mutex named for its window class.
!define RUNNING_MUTEX "TilloraClass-C47E2A19-6B3D-4E85-9F0A-2D51B8E3C764"
; The exit code when the installer or uninstaller refuses to go on, as when aborted.
!define EXIT_REFUSED 2

Name "Tillora ${VERSION_TEXT}"
OutFile "${OUT_FILE}"
BrandingText "VarnholtSoft"
AllowSkipFiles off
ShowInstDetails hide
ShowUninstDetails hide

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "ProductName" "Tillora"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION_TEXT}"
VIAddVersionKey /LANG=1033 "CompanyName" "VarnholtSoft"
VIAddVersionKey /LANG=1033 "FileDescription" "Tillora Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${FILE_VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 VarnholtSoft"
VIAddVersionKey /LANG=1033 "OriginalFilename" "Tillora-${VERSION_TEXT}-setup.exe"

!define MUI_ICON "${__FILEDIR__}/../Tillora.ico"
!define MUI_UNICON "${__FILEDIR__}/../Tillora.ico"
!define MUI_ABORTWARNING
!define MUI_LICENSEPAGE_TEXT_TOP "Please read about Tillora and its licence."
!insertmacro MUI_PAGE_LICENSE "${STAGE_DIR}/Readme.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var AllUsers        ; 1 for every user of the computer, 0 for the current user alone

; Ends the installer or uninstaller, with a message, while Tillora is running: its files
; could not be replaced or removed.
!macro RefuseWhileRunning
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
  ${If} $0 P<> 0
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_OK|MB_ICONEXCLAMATION "Tillora is running. Close Tillora, then try again." /SD IDOK
    SetErrorLevel ${EXIT_REFUSED}
    Quit
  ${EndIf}
!macroend

!macro IsAdministrator result
  UserInfo::GetAccountType
  Pop ${result}
  ${If} ${result} == "Admin"
    StrCpy ${result} 1
  ${Else}
    StrCpy ${result} 0
  ${EndIf}
!macroend

Function .onInit
  !insertmacro RefuseWhileRunning
  !insertmacro IsAdministrator $AllUsers
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/CurrentUser" $1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}

  ${If} $AllUsers = 1
    SetShellVarContext all
    ${If} $INSTDIR == ""
      StrCpy $INSTDIR "$PROGRAMFILES64\Tillora"
    ${EndIf}
  ${Else}
    SetShellVarContext current
    ${If} $INSTDIR == ""
      ; FOLDERID_UserProgramFiles: AppData\Local\Programs
      GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}
      ${If} $INSTDIR == ""
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
      ${EndIf}
      StrCpy $INSTDIR "$INSTDIR\Tillora"
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Tillora"
  SetOutPath "$INSTDIR"
  File "${STAGE_DIR}/Tillora.exe"
  File "${STAGE_DIR}/Tillora.html"
  File "${STAGE_DIR}/Readme.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortcut "$SMPROGRAMS\Tillora.lnk" "$INSTDIR\Tillora.exe" "" "$INSTDIR\Tillora.exe" 0 \
                 SW_SHOWNORMAL "" "Keep the register of a checking account"

  ; SHCTX is HKLM for every user and HKCU for the current user alone.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Tillora"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tillora.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION_TEXT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "VarnholtSoft"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "https://www.varnholtsoft.com/"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  !insertmacro RefuseWhileRunning
  ; The install this uninstaller belongs to is the one whose entry names its folder.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    !insertmacro IsAdministrator $AllUsers
    ${If} $AllUsers = 0
      MessageBox MB_OK|MB_ICONSTOP "Tillora was installed for every user of this computer. Only an administrator can remove it." /SD IDOK
      SetErrorLevel ${EXIT_REFUSED}
      Quit
    ${EndIf}
    SetShellVarContext all
  ${Else}
    StrCpy $AllUsers 0
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; The program first: while something holds it, everything stays as it is, the uninstaller
  ; and the entry too, so that it can be run again.
  ClearErrors
  Delete "$INSTDIR\Tillora.exe"
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "$INSTDIR\Tillora.exe could not be removed. Close the programs that use it, then remove Tillora again." /SD IDOK
    SetErrorLevel ${EXIT_REFUSED}
    Abort
  ${EndIf}
  Delete "$INSTDIR\Tillora.html"
  Delete "$INSTDIR\Readme.txt"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: whatever else the user put there stays.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Tillora.lnk"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
