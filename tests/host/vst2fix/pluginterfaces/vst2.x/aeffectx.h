// The free VST headers leave two structs shorter than the plug-ins a host loads expect:
//  - VstSpeakerArrangement declares a flexible speaker array, while the host side of
//    JUCE sizes it with eight speakers inside;
//  - VstPinProperties ends at its short label, while plug-ins may write into the 48
//    reserved bytes that follow it (JUCE's wrapper writes the short label's terminating
//    zero one byte past it).
// Give both their full size, so that hosting never writes past a block (the test host only).
#pragma once

#define FST2VST 1
#define speakers \
    speakers[8]; \
    char morvantaFlexibleTail
#define shortLabel                \
    shortLabel[8];                \
    char morvantaPinReserved[48]; \
    char morvantaPinTail
#include <pluginterfaces/fst/fst.h>
#undef speakers
#undef shortLabel
