/*
 * Reads the arguments left to right with a small cursor, filling a RenderOptions. Options that
 * take a value consume the next argument whatever it looks like, and NumberText checks numeric
 * values against fixed ranges. All other words are collected as positional names. After the loop,
 * at most two positionals are allowed: the first is the input, and the second is the output unless
 * -o already gave one. An output is required unless only help or the parameter list was asked for.
 */
#include "RenderOptions.h"
#include "NumberText.h"
#include "RenderError.h"

namespace
{
// Holds a reference to the argument vector, so the vector has to outlive the reader.
class ArgumentReader
{
public:
    explicit ArgumentReader (const std::vector<std::string>& a) : arguments (a) {}

    bool atEnd() const { return position >= arguments.size(); }
    const std::string& next() { return arguments[position++]; }

    // The next argument is taken even if it starts with '-', so "-o --float" makes "--float" the
    // output path. Only running out of arguments is an error.
    const std::string& valueFor (const std::string& option)
    {
        if (atEnd())
            throw RenderError (option + " needs a value");

        return next();
    }

private:
    const std::vector<std::string>& arguments;
    size_t position = 0;
};
} // namespace

RenderOptions RenderOptions::parse (const std::vector<std::string>& arguments)
{
    RenderOptions options;
    std::vector<std::string> positional;
    ArgumentReader reader (arguments);
    bool optionsEnded = false;

    while (! reader.atEnd())
    {
        const auto& arg = reader.next();

        // A lone "-", an empty argument and everything after "--" count as file names: "-- -x.wav"
        // makes "-x.wav" positional.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-")
        {
            positional.push_back (arg);
            continue;
        }

        // Flags may repeat. A repeated value option keeps its last value, and only --set collects
        // every occurrence in order.
        if (arg == "--")
            optionsEnded = true;
        else if (arg == "-h" || arg == "--help")
            options.showHelp = true;
        else if (arg == "-o" || arg == "--output")
            options.outputPath = reader.valueFor (arg);
        else if (arg == "--float")
            options.floatOutput = true;
        else if (arg == "--force")
            options.force = true;
        else if (arg == "-q" || arg == "--quiet")
            options.quiet = true;
        else if (arg == "--list-parameters")
            options.listParameters = true;
        else if (arg == "--preset")
            options.presetPath = reader.valueFor (arg);
        else if (arg == "--state")
            options.statePath = reader.valueFor (arg);
        else if (arg == "--set")
            options.assignments.push_back (reader.valueFor (arg));
        else if (arg == "--tempo")
            options.tempo = NumberText::parseDouble (reader.valueFor (arg), arg, 1.0, 999.0);
        else if (arg == "--beat-lock")
            options.beatLock = true;
        else if (arg == "--start-beat")
            options.startBeat = NumberText::parseDouble (reader.valueFor (arg), arg, -1.0e6, 1.0e6);
        else if (arg == "--block-size")
            options.blockSize = (int) NumberText::parseInteger (reader.valueFor (arg), arg, 1, 65536);
        else if (arg == "--tail")
            options.tailSeconds = NumberText::parseDouble (reader.valueFor (arg), arg, 0.0, 3600.0);
        else if (arg == "--midi")
            options.midiPath = reader.valueFor (arg);
        else if (arg == "--seed")
            options.seed = NumberText::parseInteger (reader.valueFor (arg), arg, INT64_MIN, INT64_MAX);
        else if (arg == "--plot")
            options.plotPath = reader.valueFor (arg);
        else
            throw RenderError ("unknown option " + arg + " (see --help)");
    }

    // Positionals are judged only after every option has been read, so "in.wav -o out.wav" and "-o
    // out.wav in.wav" mean the same.
    if (positional.size() > 2)
        throw RenderError ("too many file names: give at most INPUT and OUTPUT");

    // "a.wav b.wav" gives input a.wav and output b.wav; adding -o as well is an error.
    if (positional.size() == 2)
    {
        if (! options.outputPath.empty())
            throw RenderError ("the output is given twice (-o and a second file name)");

        options.outputPath = positional[1];
    }

    // A single positional is always the input, so "morvanta-render out.wav" fails with "no output
    // file given".
    if (! positional.empty())
        options.inputPath = positional[0];

    // Help and the parameter list need no output, because the caller handles them before
    // rendering.
    if (options.outputPath.empty() && ! options.listParameters && ! options.showHelp)
        throw RenderError ("no output file given (use -o FILE.wav)");

    return options;
}

std::string RenderOptions::usage()
{
    // The text is returned as written, so it has to be kept in step with the options parsed above.
    return R"(Usage: morvanta-render [options] [INPUT] -o OUTPUT.wav
       morvanta-render [options] INPUT OUTPUT.wav
       morvanta-render --list-parameters

Runs an audio file (WAV, AIFF or FLAC, mono or stereo, any sample rate) through the
Morvanta processor block by block and writes a WAV file. Without INPUT it renders a
built-in demo loop (drums and chords, 120 BPM).

Output:
  -o, --output FILE     the WAV file to write (24-bit unless --float)
  --float               write 32-bit float samples
  --force               replace an existing output file
  --plot FILE.png       draw waveforms and spectrograms of input and output
  -q, --quiet           no progress bar
Settings, applied in this order:
  --state FILE          a saved host state chunk
  --preset FILE.mvp     a preset file
  --set NAME=VALUE      one parameter, in its units or by its value text
                        (Filter1_Cutoff=800, Mixer1_SourceA="LFO 1"); repeatable
  --list-parameters     print every parameter's name, range, default and texts
  --beat-lock           switch Beat Lock on: Buffers and synced LFOs follow the song
                        position (states and presets may switch it on as well)
Time:
  --tempo BPM           tempo the play head reports (default 120)
  --start-beat BEATS    song position of the first input sample, in quarter notes
                        (may be negative; default 0); the play head plays from there
  --block-size N        samples per block (default 512)
  --tail SECONDS        silence rendered after the input (default 0)
  --midi FILE.mid       program changes, notes and controllers at their times
  --seed N              seed every random source, for repeatable renders
)";
}
