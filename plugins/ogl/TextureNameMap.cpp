#include "TextureNameMap.h"

TextureNameMap::TextureNameMap(NameGenerator generate) : generate(generate)
{
    for (Entry& entry : entries)
        entry = {-1, static_cast<unsigned>(-1)};
}

// Entries are taken in order and never freed, so the first free entry ends the search. A full
// map does not hand out the id itself as a name: that name may already belong to a texture
// OpenGL generated for another id, which would then be overwritten.
unsigned TextureNameMap::nameFor(int textureId)
{
    if (textureId < 0)
        return noName;
    for (Entry& entry : entries) {
        if (entry.textureId == textureId)
            return entry.name;
        if (entry.textureId < 0) {
            entry = {textureId, generate()};
            return entry.name;
        }
    }
    return noName;
}
