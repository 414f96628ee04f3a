/*
 * Maps a hardware name to a card type by exact, case-sensitive comparison with a table of five
 * names; a null or unlisted name gives CardOther.
 */
#include "CardType.h"

#include <cstring>

namespace {
struct CardName
{
    const char* name;
    int type;
};

constexpr CardName kCards[] = {
    {"Voodoo2", CardVoodoo2},
    {"Voodoo Banshee", CardVoodooBanshee},
    {"Voodoo Graphics", CardVoodooGraphics},
    {"Voodoo Rush", CardVoodooRush},
    {"Voodoo3", CardVoodoo3},
};
} // namespace

int cardTypeFor(const char* hardwareName)
{
    // A null name is answered before strcmp, which would otherwise be handed a null pointer.
    if (!hardwareName)
        return CardOther;
    // The first name equal to the hardware name wins; the table order does not matter, since the
    // names are all different.
    for (const CardName& card : kCards)
        if (std::strcmp(hardwareName, card.name) == 0)
            return card.type;
    return CardOther;
}
