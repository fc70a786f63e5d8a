#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/** Everything the command line of the renderer can say. */
struct RenderOptions
{
    std::string inputPath; // empty: the built-in demo
    std::string outputPath;
    bool floatOutput = false;
    bool force = false;
    bool quiet = false;
    bool listParameters = false;
    bool showHelp = false;

    std::string presetPath;
    std::string statePath;
    std::vector<std::string> assignments; // NAME=VALUE, in command-line order

    double tempo = 120.0;
    bool beatLock = false; // switch Beat Lock on after the settings
    double startBeat = 0.0; // the song position of the first sample, in quarter notes
    int blockSize = 512;
    double tailSeconds = 0.0;
    std::string midiPath;
    std::optional<std::int64_t> seed;
    std::string plotPath;

    /** Reads argv; throws RenderError naming the first problem. */
    static RenderOptions parse (const std::vector<std::string>& arguments);
    static std::string usage();
};
