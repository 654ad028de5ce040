// File tests and folder operations as the program means them on this platform.
#pragma once

#include <string>

namespace tarvil::rtl {

// A regular file, or a symbolic link to one; a folder never counts.
bool FileExists(const std::string& path);

// A folder, or a symbolic link to one.
bool DirectoryExists(const std::string& path);

// Creates the last level of path; raises EInOutError on failure (a missing parent is
// "Invalid filename", a name already taken "File access denied").
void CreateDir(const std::string& path);

// Deletes a file (never a folder); true when it is gone. On failure errno says why.
bool DeleteFile(const std::string& path);

// Makes path the process's current folder; raises EInOutError on failure.
void SetCurrentDir(const std::string& path);
std::string GetCurrentDir();

// The folder of the running binary, symbolic links resolved, with its final "/".
std::string ExeDir();

// The text from the last "." after the last "/" to the end; empty when there is none.
std::string ExtractFileExt(const std::string& path);

// Ensures a trailing "/" on a non-empty path.
std::string IncludeTrailingSlash(const std::string& path);

// Upper/lower case of the letters a to z only; every other byte stays.
std::string UpperCase(std::string text);
std::string LowerCase(std::string text);

}  // namespace tarvil::rtl
