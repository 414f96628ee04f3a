#include "OverlayList.h"

#include "PasswordPrompt.h"

OverlayList overlayList;

void pruneOverlayList()
{
    PasswordPrompt* survivors = nullptr;
    PasswordPrompt* element = overlayList.head;
    while (element) {
        PasswordPrompt* following = element->next;
        if (element->dead) {
            delete element;
        } else {
            element->next = survivors;
            survivors = element;
        }
        element = following;
    }
    overlayList.head = survivors;
}

void resetOverlayList()
{
    while (PasswordPrompt* element = overlayList.head) {
        overlayList.head = element->next;
        delete element;
    }
}
