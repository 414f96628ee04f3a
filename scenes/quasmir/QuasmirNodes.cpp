/*
 * Holds the single global QuasmirNodes and tears it down. resetQuasmirNodes deletes the star field
 * first, then every other list. It then assigns a fresh QuasmirNodes, so every pointer, counter
 * and shared value returns to its member initializer.
 */
#include "QuasmirNodes.h"

#include "ApplicationObject.h"
#include "EffectNode.h"
#include "NeighbourTable.h"

QuasmirNodes quasmirNodes;

namespace {
void deleteList(EffectNode** head)
{
    if (*head)
        (*head)->deleteAll(head);
}
} // namespace

void deleteStarField()
{
    deleteList(&quasmirNodes.stars);
    // neighbourHits and neighbourCount came from this table's neighboursOf, so they are cleared
    // along with it.
    delete quasmirNodes.neighbours;
    quasmirNodes.neighbours = nullptr;
    quasmirNodes.neighbourHits = nullptr;
    quasmirNodes.neighbourCount = 0;
}

void resetQuasmirNodes()
{
    QuasmirNodes& q = quasmirNodes;
    deleteStarField();
    EffectNode** lists[] = {&q.neighbourPulses, &q.supernovae,       &q.novaMeteors,
                            &q.meteorSparks,    &q.blackHoleFlashes, &q.shockParticles,
                            &q.shockTrails,     &q.diskParticles,    &q.starDiskParticles,
                            &q.jetParticles};
    for (EffectNode** list : lists)
        deleteList(list);
    q = QuasmirNodes{};
}

int countNodes(const EffectNode* list)
{
    int count = 0;
    for (; list; list = list->next)
        ++count;
    return count;
}

QuasmirSettings& quasmirSettings()
{
    return *ApplicationObject::current->quasmir;
}
