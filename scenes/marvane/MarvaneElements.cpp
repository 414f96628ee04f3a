/*
 * Owns the Marvane scene's element lists and can delete them all at once.
 */
#include "MarvaneElements.h"

#include "SceneElement.h"

MarvaneElements marvaneElements;

namespace {
void deleteList(SceneElement* list)
{
    while (list) {
        // Taken before delete, as the element is gone afterwards.
        SceneElement* following = list->next;
        delete list;
        list = following;
    }
}
} // namespace

void resetMarvaneElements()
{
    MarvaneElements& m = marvaneElements;
    SceneElement* lists[] = {
        m.trailers,     m.trailerSparks, m.meteors,         m.meteorEmbers,   m.worms,
        m.wormSegments, m.tubifex,       m.tubifexSegments, m.spinners,       m.spinnerSatellites,
        m.spinnerTails, m.debris,        m.titleLogos,      m.creditsBanners, m.creatureTrackers};
    for (SceneElement* list : lists)
        deleteList(list);
    // Only after every list is freed do the heads become null and the snapshots empty.
    m = MarvaneElements{};
}

int countElements(const SceneElement* list)
{
    int count = 0;
    for (; list; list = list->next)
        ++count;
    return count;
}
