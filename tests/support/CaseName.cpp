/*
 * Keeps only letters and digits and upper-cases the first of each run, so spaces and punctuation
 * vanish and only mark where words start.
 */
#include "CaseName.h"

#include <cctype>

std::string caseName(const char* description)
{
    std::string name;
    bool wordStart = true;
    for (const char* c = description; *c; ++c) {
        // Converted to unsigned first, because isalnum and toupper need non-negative values for
        // bytes above 127.
        auto letter = static_cast<unsigned char>(*c);
        if (!std::isalnum(letter)) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(letter)) : static_cast<char>(letter);
        wordStart = false;
    }
    return name;
}
