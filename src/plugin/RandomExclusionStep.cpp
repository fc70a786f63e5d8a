#include "RandomExclusionStep.h"
#include "MorvantaAudioProcessor.h"

RandomExclusionStep::RandomExclusionStep (MorvantaAudioProcessor& owner, ModuleId m, bool after)
    : processor (owner), module (m), excludedAfter (after)
{
}

bool RandomExclusionStep::perform()
{
    if (! done)
        processor.storeExclusionFromRandom (module, excludedAfter);

    done = true;
    return true;
}

bool RandomExclusionStep::undo()
{
    processor.storeExclusionFromRandom (module, ! excludedAfter);
    done = false;
    return true;
}
