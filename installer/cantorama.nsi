; The setup program of the plug-in: puts the built library into the host's
; Plugins folder as vis_cantix.dll, writes an uninstaller beside it and lists
; it among the installed programs. It ships no settings or lyric file, so the
; user's plugin.ini, Cantix.set and lyrics are never written or removed.
;
; Defined on the makensis command line (installer/CMakeLists.txt):
;   VERSION  the version from the repository's VERSION file
;   DESCRIPTION, COPYRIGHT, PUBLISHER  the product's texts (CMakeLists.txt)
;   DLL      the built library
;   OUTFILE  the setup program to write
;
; Finding the host's folder: /D=folder when given; otherwise the folder of the
; uninstaller that the host's own setup records in its entry among the
; installed programs (machine-wide, then per user); otherwise the usual
; Program Files folder. A 32-bit setup reads the 32-bit registry view, where
; the 32-bit host's setup writes.
;
; Refusing: the directory page does not go on from a folder without
; winamp.exe. A silent run (/S) without /D quits with exit code 2 when the
; folder it found has no winamp.exe; a silent run with /D installs into that
; folder as told (an administrator's explicit choice).

!ifndef VERSION | DLL | OUTFILE | DESCRIPTION | COPYRIGHT | PUBLISHER
  !error "define VERSION, DLL, OUTFILE, DESCRIPTION, COPYRIGHT and PUBLISHER"
!endif

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; The host's folder is decided in .onInit: an empty InstallDir leaves
; $INSTDIR empty there unless /D gave one, and appends nothing on Browse.
InstallDir ""
AllowSkipFiles off
ShowInstDetails show
ShowUninstDetails show

!define PRODUCT "Cantorama"
!define HOST "Winamp"
!define HOST_EXE "winamp.exe"
!define PLUGIN_FILE "vis_cantix.dll"
!define UNINSTALLER "Uninstall Cantorama.exe"
!define ENTRY_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define HOST_ENTRY_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${HOST}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
; $0 is the file that cannot be written; the usual cause is a running host
; that has the plug-in loaded.
FileErrorText "Cannot write $0.$\r$\nClose ${HOST} (it holds the plug-in while it runs) and click Retry, or Cancel to stop the installation."

; The setup's file properties: those of the plug-in, described as its setup.
VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${DESCRIPTION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "OriginalFilename" "${PRODUCT}-${VERSION}-setup.exe"
VIAddVersionKey "InternalName" "${PRODUCT}-setup"
VIAddVersionKey "LegalCopyright" "${COPYRIGHT}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ABORTWARNING
; The product's own pictures, drawn by tools/skin_art (makensis works in this
; folder): the icon of the setup, the uninstaller and the programs-list entry,
; the welcome and finish pages' side picture and the other pages' header.
!define MUI_ICON "cantorama.ico"
!define MUI_UNICON "cantorama.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "wizard.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "wizard.bmp"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "header.bmp"
!define MUI_HEADERIMAGE_UNBITMAP "header.bmp"
!define MUI_WELCOMEPAGE_TITLE "${PRODUCT} ${VERSION} for ${HOST}"
!define MUI_WELCOMEPAGE_TEXT "This installs the ${PRODUCT} visualisation plug-in into the Plugins folder of ${HOST}: it shows the lyric of the playing song, or draws the music when there is none.$\r$\n$\r$\nYour settings (plugin.ini, Cantix.set) and your lyric files are kept as they are; installing over an older version replaces only the plug-in.$\r$\n$\r$\nClose ${HOST} before you go on."
!insertmacro MUI_PAGE_WELCOME

!define MUI_PAGE_HEADER_TEXT "${HOST} folder"
!define MUI_PAGE_HEADER_SUBTEXT "Where is ${HOST} installed?"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Choose the folder ${HOST} is installed in, the one that holds ${HOST_EXE}. The plug-in goes into its Plugins folder as ${PLUGIN_FILE}."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "${HOST} folder"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE HostFolderLeave
!insertmacro MUI_PAGE_DIRECTORY

!insertmacro MUI_PAGE_INSTFILES

!define MUI_FINISHPAGE_TITLE "${PRODUCT} is installed"
!define MUI_FINISHPAGE_TEXT "Start ${HOST} and choose ${PRODUCT} in its preferences, under Plug-ins, Visualization.$\r$\n$\r$\nTo remove the plug-in, uninstall ${PRODUCT} from the list of installed programs."
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "This removes ${PLUGIN_FILE} and this uninstaller from the Plugins folder below. Your plugin.ini, Cantix.set and lyric files stay."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; Sets $INSTDIR to the folder of the uninstaller named in the host's entry
; among the installed programs; to the usual folder when there is none.
Function FindHostFolder
  ReadRegStr $0 HKLM "${HOST_ENTRY_KEY}" "UninstallString"
  ${If} $0 == ""
    ReadRegStr $0 HKCU "${HOST_ENTRY_KEY}" "UninstallString"
  ${EndIf}
  ${If} $0 == ""
    StrCpy $INSTDIR "$PROGRAMFILES\${HOST}"
    Return
  ${EndIf}
  ; A quoted path may be followed by arguments: keep what the quotes hold.
  StrCpy $1 $0 1
  ${If} $1 == '"'
    StrCpy $0 $0 "" 1
    StrCpy $2 0
    ${Do}
      StrCpy $1 $0 1 $2
      ${If} $1 == '"'
      ${OrIf} $1 == ""
        ${ExitDo}
      ${EndIf}
      IntOp $2 $2 + 1
    ${Loop}
    StrCpy $0 $0 $2
  ${EndIf}
  ${GetParent} $0 $INSTDIR
FunctionEnd

Function .onInit
  ${If} $INSTDIR == ""
    Call FindHostFolder
    ${If} ${Silent}
    ${AndIfNot} ${FileExists} "$INSTDIR\${HOST_EXE}"
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Function HostFolderLeave
  ${IfNot} ${FileExists} "$INSTDIR\${HOST_EXE}"
    MessageBox MB_OK|MB_ICONEXCLAMATION "${HOST} is not in this folder:$\r$\n$INSTDIR$\r$\n$\r$\nIt holds no ${HOST_EXE}. Choose the folder ${HOST} is installed in." /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

; Writes the entry among the installed programs in the current registry
; context (SHCTX); sets the error flag when one value could not be written.
!macro WriteEntry
  WriteRegStr SHCTX "${ENTRY_KEY}" "DisplayName" "${PRODUCT} ${VERSION} (${HOST} plug-in)"
  WriteRegStr SHCTX "${ENTRY_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${ENTRY_KEY}" "Publisher" "${PUBLISHER}"
  ; The uninstaller carries the product's icon.
  WriteRegStr SHCTX "${ENTRY_KEY}" "DisplayIcon" '"$INSTDIR\Plugins\${UNINSTALLER}",0'
  WriteRegStr SHCTX "${ENTRY_KEY}" "UninstallString" '"$INSTDIR\Plugins\${UNINSTALLER}"'
  WriteRegStr SHCTX "${ENTRY_KEY}" "QuietUninstallString" '"$INSTDIR\Plugins\${UNINSTALLER}" /S'
  WriteRegStr SHCTX "${ENTRY_KEY}" "InstallLocation" "$INSTDIR\Plugins"
  WriteRegDWORD SHCTX "${ENTRY_KEY}" "EstimatedSize" $1
  WriteRegDWORD SHCTX "${ENTRY_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${ENTRY_KEY}" "NoRepair" 1
!macroend

Section "${PRODUCT}"
  SectionIn RO
  SetOutPath "$INSTDIR\Plugins"
  File "/oname=${PLUGIN_FILE}" "${DLL}"
  WriteUninstaller "$INSTDIR\Plugins\${UNINSTALLER}"

  ; The size in KiB of what the setup put there: the plug-in and the uninstaller.
  ${GetSize} "$INSTDIR\Plugins" "/M=${PLUGIN_FILE} /S=0K /G=0" $1 $2 $3
  ${GetSize} "$INSTDIR\Plugins" "/M=${UNINSTALLER} /S=0K /G=0" $4 $2 $3
  IntOp $1 $1 + $4
  ; Machine-wide when allowed, else for this user only.
  SetShellVarContext all
  ClearErrors
  !insertmacro WriteEntry
  ${If} ${Errors}
    DeleteRegKey SHCTX "${ENTRY_KEY}"
    SetShellVarContext current
    ClearErrors
    !insertmacro WriteEntry
    ${If} ${Errors}
      DetailPrint "Could not list ${PRODUCT} among the installed programs."
    ${EndIf}
  ${EndIf}
SectionEnd

; Removes the entry in the current context when it names this uninstaller, so
; that uninstalling a copy elsewhere leaves a newer installation listed.
!macro un.RemoveEntry
  ReadRegStr $0 SHCTX "${ENTRY_KEY}" "UninstallString"
  ${If} $0 == '"$INSTDIR\${UNINSTALLER}"'
    DeleteRegKey SHCTX "${ENTRY_KEY}"
  ${EndIf}
!macroend

; $INSTDIR is the Plugins folder the uninstaller lies in. Only the two files
; the setup wrote go; the folder and the user's files in it stay.
Section "Uninstall"
  ; A running host holds the library: then it goes at the next restart.
  Delete /REBOOTOK "$INSTDIR\${PLUGIN_FILE}"
  Delete "$INSTDIR\${UNINSTALLER}"
  SetShellVarContext all
  !insertmacro un.RemoveEntry
  SetShellVarContext current
  !insertmacro un.RemoveEntry
SectionEnd
