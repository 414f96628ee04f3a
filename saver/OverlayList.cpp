/*
 * resetOverlayList unlinks each element from the head before deleting it, leaving the list empty.
 */
#include "OverlayList.h"

#include "SceneElement.h"

OverlayList overlayList;

void resetOverlayList()
{
    while (SceneElement* element = overlayList.head) {
        overlayList.head = element->next;
        delete element;
    }
}
