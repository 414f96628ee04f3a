/*
 * Creates a named folder under the temporary path and records each file copied into it. On
 * destruction it deletes those files and then the folder.
 */
#include "CopiedFolder.h"

#include <windows.h>

CopiedFolder::CopiedFolder(const char* name)
{
    char temp[MAX_PATH] = {};
    GetTempPathA(sizeof temp, temp);
    // GetTempPathA returns a path ending in a backslash, so the name is appended directly.
    folder = std::string(temp) + name + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
}

CopiedFolder::~CopiedFolder()
{
    for (const std::string& file : copied)
        DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
}

void CopiedFolder::copy(const std::string& builtPath, const char* name)
{
    std::string to = folder + name;
    CopyFileA(builtPath.c_str(), to.c_str(), FALSE);
    copied.push_back(to);
}

std::string CopiedFolder::commandLine(const char* name, const std::string& switches) const
{
    return "\"" + folder + name + "\" " + switches;
}
