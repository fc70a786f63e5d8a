#pragma once

#include "AudioFileIO.h"

/** The built-in demo input: a drum and chord loop at 120 BPM, synthesised on the spot so
    that a fresh machine can hear the effect without any audio file. The same every time. */
namespace DemoSignal
{
constexpr double tempo = 120.0;
constexpr int bars = 4;

StereoAudio create (double sampleRate = 44100.0);
} // namespace DemoSignal
