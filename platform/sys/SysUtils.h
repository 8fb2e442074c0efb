#pragma once
// File-system helpers with the class library's meaning.
#include <string>

// True for an existing file; false for a folder or nothing.
bool FileExists(const std::string& path);
// Deletes a file; the answer only notes success, nothing is raised. (Named apart from the
// Windows headers' DeleteFile macro.)
bool RemoveFile(const std::string& path);
