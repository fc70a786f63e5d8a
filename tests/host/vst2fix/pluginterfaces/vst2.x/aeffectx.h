// The host side of JUCE sizes VstSpeakerArrangement with eight speakers inside, while
// the free VST headers declare a flexible array. Give the struct its eight entries so
// that hosting does not write past the block (the test host only).
#pragma once

#define FST2VST 1
#define speakers \
    speakers[8]; \
    char morvantaFlexibleTail
#include <pluginterfaces/fst/fst.h>
#undef speakers
