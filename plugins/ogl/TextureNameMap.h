#pragma once

// Maps the system's texture ids to OpenGL texture names: the first use of an id takes the next
// free entry and a name generated for it; later uses find the same name. Entries are never
// released while the map lives: the names go with the GL context.
class TextureNameMap
{
  public:
    static constexpr int capacity = 1024;
    // What a full map answers for a new id: the default texture, never a generated name.
    static constexpr unsigned noName = 0;

    using NameGenerator = unsigned (*)();
    explicit TextureNameMap(NameGenerator generate);

    unsigned nameFor(int textureId);

  private:
    struct Entry
    {
        int textureId;
        unsigned name;
    };

    NameGenerator generate;
    Entry entries[capacity];
};
