#pragma once

/** The 18 signal sources a source selector can name. A selector's source is the
    truncation of its real value (0 to 17). */
enum Source
{
    Src_None = 0,
    Src_Input,
    Src_Buffer1,
    Src_Buffer2,
    Src_Filter1,
    Src_Filter2,
    Src_Crusher1,
    Src_Crusher2,
    Src_Lfo1,
    Src_Lfo2,
    Src_Lfo3,
    Src_Lfo4,
    Src_Mixer1,
    Src_Mixer2,
    Src_Mixer3,
    Src_Mixer4,
    Src_Multiplier1,
    Src_Multiplier2,
    numSources
};

/** The source each module writes, by its number from 0. */
constexpr Source bufferSource (int buffer) { return Source (Src_Buffer1 + buffer); }
constexpr Source filterSource (int filter) { return Source (Src_Filter1 + filter); }
constexpr Source crusherSource (int crusher) { return Source (Src_Crusher1 + crusher); }
constexpr Source lfoSource (int lfo) { return Source (Src_Lfo1 + lfo); }
constexpr Source mixerSource (int mixer) { return Source (Src_Mixer1 + mixer); }
constexpr Source multiplierSource (int multiplier) { return Source (Src_Multiplier1 + multiplier); }
constexpr bool isLfoSource (int source) { return source >= Src_Lfo1 && source <= Src_Lfo4; }
