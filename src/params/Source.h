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
