#pragma once

#include "ModuleRunner.h"

/** The end of the default chain in one pass over the chunk: both Crushers open at a mix of
    +0, Mixer 1 blending them with a fixed mix and the output stage hearing Mixer 1 with a
    fixed Dry/Wet. Run one after the other, the four steps would load and store the same
    lines again; here each sample is loaded once and every line is still written, with the
    same operations in the same order per sample. */
class PlainTailRunner : public ModuleRunner
{
public:
    using ModuleRunner::ModuleRunner;

    /** True when the stretch has no feedback and the four steps are as above; worked out
        once per stretch (nothing it looks at moves inside one). */
    bool applies() const noexcept;
    /** Crusher 1 and 2, Mixer 1 and the output stage over the chunk's first num samples. */
    void run (int num) noexcept;

private:
    bool crusherPlain (int n) const noexcept;
};
