/*
 * An undo step that sets one module's exclusion bit through the service's single-bit store, in
 * either direction.
 */
#include "RandomExclusionStep.h"
#include "RandomExclusionService.h"

RandomExclusionStep::RandomExclusionStep (RandomExclusionService& owner, ModuleId m, bool after)
    : exclusions (owner), module (m), excludedAfter (after)
{
}

bool RandomExclusionStep::perform()
{
    // done starts true, so the first perform, run when the step is recorded, skips the store.
    if (! done)
        exclusions.storeExclusionFromRandom (module, excludedAfter);

    done = true;
    return true;
}

bool RandomExclusionStep::undo()
{
    exclusions.storeExclusionFromRandom (module, ! excludedAfter);
    done = false;
    return true;
}
