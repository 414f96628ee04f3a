/*
 * Wraps one Win32 handle. open turns the mode letters into access rights and flags, append mode
 * moves to the end, and read and write return the byte count or -1. Files are opened with share
 * mode 0, so other opens of the path fail while this one holds it. The destructor closes any
 * handle still open.
 */
#include "File.h"
#include "ErrorBox.h"
#include <cstdio>

namespace {
constexpr const char* errorCaption = "ERROR";
constexpr const char* closeFailureTitle = "Close File";

struct ModeLetter
{
    char letter;
    DWORD access;
    DWORD flags;
};

// Letters combine, so "r+" asks for read and write access. Letters not in the table add nothing.
constexpr ModeLetter modeLetters[] = {
    {'w', GENERIC_WRITE, 0},           {'r', GENERIC_READ, 0},
    {'+', GENERIC_WRITE, 0},           {'t', 0, FILE_FLAG_DELETE_ON_CLOSE},
    {'*', 0, FILE_FLAG_RANDOM_ACCESS}, {'s', 0, FILE_FLAG_SEQUENTIAL_SCAN},
};

HANDLE validOrNull(HANDLE handle)
{
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}
} // namespace

File::~File()
{
    if (handle) {
        CloseHandle(handle);
    }
}

bool File::open(const char* path, const char* mode)
{
    // Reopening closes the earlier handle first, so one File never holds two.
    if (handle) {
        CloseHandle(handle);
        handle = nullptr;
    }
    DWORD access = 0;
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    append = false;
    for (const char* letter = mode; *letter != '\0'; ++letter) {
        for (const ModeLetter& entry : modeLetters) {
            if (entry.letter == *letter) {
                access |= entry.access;
                flags |= entry.flags;
            }
        }
        append = append || *letter == '+';
    }
    if (append) {
        // OPEN_ALWAYS keeps existing contents for appending and creates a missing file.
        handle = validOrNull(CreateFileA(path, access, 0, nullptr, OPEN_ALWAYS, flags, nullptr));
        if (handle) {
            SetFilePointer(handle, 0, nullptr, FILE_END);
        }
        return handle != nullptr;
    }
    // Windows refuses to truncate without write access, so a read-only open keeps the file;
    // Wine would truncate anyway, so the attempt is only made with write access. A missing
    // file is created either way.
    if (access & GENERIC_WRITE) {
        handle =
            validOrNull(CreateFileA(path, access, 0, nullptr, TRUNCATE_EXISTING, flags, nullptr));
    }
    // Reached for read-only opens, and when truncation fails, as it does for a file that does not
    // exist yet.
    if (!handle) {
        handle = validOrNull(CreateFileA(path, access, 0, nullptr, OPEN_ALWAYS, flags, nullptr));
    }
    return handle != nullptr;
}

bool File::close()
{
    // The handle is cleared even when closing fails, so the destructor will not close it again.
    const bool closed = CloseHandle(handle) != FALSE;
    handle = nullptr;
    if (!closed) {
        reportLastError(closeFailureTitle);
    }
    return closed;
}

DWORD File::size()
{
    return GetFileSize(handle, nullptr);
}

bool File::seek(LONG distance, char origin)
{
    DWORD method = 0;
    switch (origin) {
    case 'b':
        method = FILE_BEGIN;
        break;
    case 'c':
        method = FILE_CURRENT;
        break;
    case 'e':
        method = FILE_END;
        break;
    default:
        // An unknown origin still returns true.
        return true;
    }
    return SetFilePointer(handle, distance, nullptr, method) != INVALID_SET_FILE_POINTER;
}

int File::write(const void* buffer, int count)
{
    // A failed WriteFile gives -1; a partial write returns the smaller count.
    DWORD written = 0;
    if (!WriteFile(handle, buffer, count, &written, nullptr)) {
        return -1;
    }
    return static_cast<int>(written);
}

int File::read(void* buffer, int count)
{
    DWORD done = 0;
    if (!ReadFile(handle, buffer, count, &done, nullptr)) {
        return -1;
    }
    return static_cast<int>(done);
}

std::vector<unsigned char> File::readAll()
{
    const DWORD total = size();
    // A zero or failed size gives empty before anything is allocated. Reading always starts from
    // the beginning, wherever the pointer was.
    if (total == 0 || total == INVALID_FILE_SIZE || !seek(0, 'b')) {
        return {};
    }
    std::vector<unsigned char> contents(total);
    if (read(contents.data(), static_cast<int>(total)) != static_cast<int>(total)) {
        return {};
    }
    return contents;
}

bool File::flush()
{
    return FlushFileBuffers(handle) != FALSE;
}

void File::reportLastError(const char* title)
{
    const std::string text = lastErrorText(title, GetLastError());
    showErrorBox(GetActiveWindow(), text.c_str(), errorCaption, MB_OK);
}

std::string File::lastErrorText(const char* title, DWORD code)
{
    char systemText[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), systemText, sizeof(systemText),
                   nullptr);
    char text[640];
    // snprintf cuts the joined text to fit 640 bytes with its terminator.
    std::snprintf(text, sizeof(text), "%s:%s", title, systemText);
    return text;
}
