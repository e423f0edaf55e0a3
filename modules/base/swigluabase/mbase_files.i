// Debug channels and the file and directory services of mbase.
%{
#include "stdsys/dprintf.h"
#include "stdsys/file.h"
%}

void dbgSet(const char* name, int type);
void dbgList();
void dbgOut(const char* path);
void dbgSOut(const char* path);
void dbgAOut(const char* path);
void dbgPrt(const char* path);
void dbgSPrt(const char* path);
void dbgAPrt(const char* path);

const char* fileBinDir();
const char* fileAppDir();
const char* fileBinFile();
const char* filePrefVers();
const char* fileWrkDir();
bool fileWrkDir(const char* path);
const char* fileResDir();
const char* fileResFile(const char* name);
const char* filePrefDir();
const char* filePrefFile(const char* name);
void fileRegister(const char* path);
const char* fileRegisAbsDirname(const char* ext, int i);
const char* fileRegisAbsFilename(const char* ext, int i);
const char* fileRegisAbsDirnameLast();
void fileRegisRemoveExt(const char* ext);
void fileRegisClear();
bool fileExist(const char* path);
const char* fileDirname(const char* path);
const char* fileBaseename(const char* path);
const char* fileExt(const char* path);
bool fileIsAbsolute(const char* path);
const char* fileTmpnam();
bool fileMkdir(const char* path);
const char* fileDelimiter();
int fileTerminal();
