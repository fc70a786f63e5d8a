#pragma once

#include "ModuleId.h"
#include <optional>

namespace SourceNumbering
{
/** The number of the source a module writes: None and the Input come first, then the
    modules in their own order, less the Output, which writes no source. */
constexpr int numberOf (ModuleId module)
{
    return static_cast<int> (module) < static_cast<int> (ModuleId::output) ? 2 + static_cast<int> (module)
                                                                           : 1 + static_cast<int> (module);
}
} // namespace SourceNumbering

/** The 18 signal sources a source selector can name. A selector's source is the
    truncation of its real value (0 to 17). The numbers are stored in patches and the
    names are the editor's tag names, so neither may change. */
enum Source
{
    Src_None = 0,
    Src_Input = 1,
    Src_Buffer1 = SourceNumbering::numberOf (ModuleId::buffer1),
    Src_Buffer2 = SourceNumbering::numberOf (ModuleId::buffer2),
    Src_Filter1 = SourceNumbering::numberOf (ModuleId::filter1),
    Src_Filter2 = SourceNumbering::numberOf (ModuleId::filter2),
    Src_Crusher1 = SourceNumbering::numberOf (ModuleId::crusher1),
    Src_Crusher2 = SourceNumbering::numberOf (ModuleId::crusher2),
    Src_Lfo1 = SourceNumbering::numberOf (ModuleId::lfo1),
    Src_Lfo2 = SourceNumbering::numberOf (ModuleId::lfo2),
    Src_Lfo3 = SourceNumbering::numberOf (ModuleId::lfo3),
    Src_Lfo4 = SourceNumbering::numberOf (ModuleId::lfo4),
    Src_Mixer1 = SourceNumbering::numberOf (ModuleId::mixer1),
    Src_Mixer2 = SourceNumbering::numberOf (ModuleId::mixer2),
    Src_Mixer3 = SourceNumbering::numberOf (ModuleId::mixer3),
    Src_Mixer4 = SourceNumbering::numberOf (ModuleId::mixer4),
    Src_Multiplier1 = SourceNumbering::numberOf (ModuleId::multiplier1),
    Src_Multiplier2 = SourceNumbering::numberOf (ModuleId::multiplier2),
    numSources
};

// The stored numbers: Buffer 1 is 2, the LFOs 8 to 11, Multiplier 2 is 17.
static_assert (Src_Buffer1 == 2 && Src_Crusher2 == 7 && Src_Lfo1 == 8 && Src_Mixer1 == 12 && Src_Multiplier2 == 17 && numSources == 18,
               "source numbers are stored in patches");

/** The source a module writes; None for the Output, which writes none. */
constexpr Source sourceOf (ModuleId module)
{
    return isValidModule (module) && module != ModuleId::output ? Source (SourceNumbering::numberOf (module)) : Src_None;
}

/** The module that writes source s; none for None, the Input and numbers outside the list. */
constexpr std::optional<ModuleId> moduleOfSource (int source)
{
    if (source < Src_Buffer1 || source >= numSources)
        return std::nullopt;

    const int module = source < Src_Lfo1 ? source - 2 : source - 1;
    return ModuleId (module);
}

/** The source each module writes, by its number from 0. */
constexpr Source bufferSource (int buffer) { return Source (Src_Buffer1 + buffer); }
constexpr Source filterSource (int filter) { return Source (Src_Filter1 + filter); }
constexpr Source crusherSource (int crusher) { return Source (Src_Crusher1 + crusher); }
constexpr Source lfoSource (int lfo) { return Source (Src_Lfo1 + lfo); }
constexpr Source mixerSource (int mixer) { return Source (Src_Mixer1 + mixer); }
constexpr Source multiplierSource (int multiplier) { return Source (Src_Multiplier1 + multiplier); }
constexpr bool isLfoSource (int source) { return source >= Src_Lfo1 && source <= Src_Lfo4; }
