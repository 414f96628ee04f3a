#pragma once

enum CardType : int
{
    CardOther = 0,
    CardVoodooGraphics = 1,
    CardVoodooRush = 2,
    CardVoodoo2 = 3,
    CardVoodooBanshee = 4,
    CardVoodoo3 = 5,
};

// The card type by exact comparison of the hardware name; CardOther for any other name.
int cardTypeFor(const char* hardwareName);
