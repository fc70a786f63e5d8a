/*
 * Parses the command line of the preset tool and runs one of its commands: describe prints a
 * preset file as text, build writes preset files from text descriptions, lv2 and vst3 write the
 * same presets in the hosts' formats, and --list-parameters prints the parameter table. The write
 * commands share WriteArguments to parse inputs and options and to read and parse every
 * description before any output, then hand the finished bytes to writeAll, which stages every file
 * before committing any. Every failure surfaces as a RenderError, which runPresetCommand turns
 * into one message on err and exit status 2.
 */
#include "PresetCommand.h"
#include "HostPresetPayload.h"
#include "Lv2PresetTurtle.h"
#include "NumberText.h"
#include "OutputTarget.h"
#include "ParameterListing.h"
#include "PresetDescription.h"
#include "PresetFileReader.h"
#include "RenderError.h"
#include "Vst3PresetFile.h"
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
// Printed for --help or -h given as the first argument.
const char* const usage = "usage: morvanta-preset describe FILE.mvp\n"
                          "       morvanta-preset build DESCRIPTION.txt -o FILE.mvp [--force]\n"
                          "       morvanta-preset build DESCRIPTION.txt... -o FOLDER [--force]\n"
                          "       morvanta-preset lv2 DESCRIPTION.txt... -o FOLDER [--force]\n"
                          "       morvanta-preset vst3 DESCRIPTION.txt... -o FOLDER [--force]\n"
                          "       morvanta-preset --list-parameters\n"
                          "\n"
                          "describe prints a preset as text: its name, then one NAME = VALUE line for each\n"
                          "parameter away from its default, in the units or value texts that\n"
                          "--list-parameters shows. build writes a preset file from such a text (\"-\"\n"
                          "reads it from stdin); into a FOLDER, each preset is named after its name: line.\n"
                          "An existing file is replaced only with --force.\n"
                          "\n"
                          "A value is read as the editor's \"Type a value...\" field reads it: in the\n"
                          "parameter's units, with or without the unit, in any case (Hz also as kHz or k,\n"
                          "ms also as s), or by a named value's name or number. A Buffer size also takes a\n"
                          "note length (\"1/8\", \"1/4D\", \"1 bar\") at --tempo BPM (default 120), halved until\n"
                          "it fits 1000 ms.\n"
                          "\n"
                          "lv2 writes the presets for the LV2 bundle into an existing FOLDER: presets.ttl\n"
                          "and the entries for the bundle's manifest.ttl, manifest-presets.ttl. vst3 writes\n"
                          "NAME.vstpreset for each into an existing FOLDER, for the VST3 preset folder\n"
                          "(~/.vst3/presets/Ostrel_Vane/Morvanta). Hosts list both in their own preset\n"
                          "menu; choosing one there loads it as the preset bar does.\n";

/** A description larger than this is not one. */
constexpr std::streamsize maxDescriptionBytes = 1 << 20;

// Resolves a path given as UTF-8 against the working directory; an absolute path is used as given.
juce::File fileFromArgument (const std::string& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}

// Returns the whole text of the file, or of stdin for "-"; the size limit applies only to files.
std::string readDescription (const std::string& path)
{
    std::ostringstream text;
    std::istream* in = &std::cin;
    std::ifstream file;

    if (path != "-")
    {
        const auto source = fileFromArgument (path);

        if (! source.existsAsFile())
            throw RenderError (path + ": does not exist");

        // The size is checked before reading, so an oversized file is refused without being
        // loaded.
        if (source.getSize() > maxDescriptionBytes)
            throw RenderError (path + ": is too large for a preset description");

        // Binary mode keeps line endings as they are in the file.
        file.open (source.getFullPathName().toStdString(), std::ios::binary);
        in = &file;
    }

    text << in->rdbuf();

    // A file that could not be opened leaves the stream failed, and this reports it.
    if (! *in)
        throw RenderError (path + ": cannot be read");

    return text.str();
}

int describe (const std::vector<std::string>& arguments, std::ostream& out)
{
    // Argument 0 is the command itself, so exactly one file must follow.
    if (arguments.size() != 2)
        throw RenderError ("describe takes one preset file (see --help)");

    PresetDescription preset;
    std::string error;

    if (! PresetFileReader::read (fileFromArgument (arguments[1]), preset, error))
        throw RenderError (arguments[1] + ": " + error);

    out << preset.toText() << std::flush;
    return 0;
}

/** The arguments of build, lv2 and vst3: descriptions, -o and --force. */
struct WriteArguments
{
    std::vector<std::string> inputs;
    std::string outputPath;
    bool force = false;
    // Beats per minute for note-length values, taken from --tempo.
    float tempo = ParameterTextReader::defaultTempo;

    explicit WriteArguments (const std::vector<std::string>& arguments)
    {
        // Starts at 1 to skip the command; options and inputs may come in any order, and a later
        // -o or --tempo replaces an earlier one.
        for (size_t i = 1; i < arguments.size(); ++i)
        {
            // A lone "-" is not taken as an option: it falls through to the inputs and means
            // stdin.
            const auto& arg = arguments[i];

            if (arg == "-o" || arg == "--output")
            {
                if (++i == arguments.size())
                    throw RenderError (arg + " needs a file or folder");

                outputPath = arguments[i];
            }
            else if (arg == "--force")
                force = true;
            else if (arg == "--tempo")
            {
                if (++i == arguments.size())
                    throw RenderError (arg + " needs beats per minute");

                // NumberText::parseDouble gets the option name and the range 1 to 999 for the
                // tempo.
                tempo = (float) NumberText::parseDouble (arguments[i], arg, 1.0, 999.0);
            }
            else if (arg.size() > 1 && arg[0] == '-')
                throw RenderError ("unknown option " + arg);
            else
                inputs.push_back (arg);
        }

        // Only build may write a single FILE, so the message names FILE for it and FOLDER for lv2
        // and vst3.
        if (inputs.empty() || outputPath.empty())
            throw RenderError (arguments[0] + " needs a description and -o " + (arguments[0] == "build" ? "FILE" : "FOLDER") + " (see --help)");
    }

    /** Every description, read before anything is written; their files go to inputFiles. */
    std::vector<PresetDescription> readDescriptions (juce::Array<juce::File>& inputFiles) const
    {
        // Parsing every description here means a bad one stops the command before any output
        // exists.
        std::vector<PresetDescription> presets;

        for (const auto& path : inputs)
        {
            PresetDescription preset;
            std::string error;

            if (! PresetDescription::parse (readDescription (path), preset, error, tempo))
                throw RenderError (path + ": " + error);

            presets.push_back (preset);

            // Stdin has no file, so it is not added to inputFiles, which are passed on to each
            // OutputTarget.
            if (path != "-")
                inputFiles.add (fileFromArgument (path));
        }

        return presets;
    }

    juce::File existingFolder() const
    {
        const auto folder = fileFromArgument (outputPath);

        // lv2 and vst3 never create the folder; it must already exist.
        if (! folder.isDirectory())
            throw RenderError ("-o " + outputPath + ": is not an existing folder");

        return folder;
    }
};

/** Writes every file, each beside its target first, then moves them all into place. */
void writeAll (const std::vector<std::pair<juce::File, juce::MemoryBlock>>& files, bool force, const juce::Array<juce::File>& inputFiles, const char* role)
{
    // The targets are all created first, refusing two that share one file, so a clash is found
    // before any bytes are written.
    std::vector<std::unique_ptr<OutputTarget>> targets;

    for (const auto& file : files)
    {
        for (const auto& earlier : targets)
            if (earlier->getTarget() == file.first)
                throw RenderError ("two presets are both written to '" + file.first.getFileName().toStdString() + "'");

        targets.push_back (std::make_unique<OutputTarget> (file.first, force, inputFiles, role));
    }

    // Every file is written in full before the first commit, so a failed write throws before any
    // target is committed.
    for (size_t i = 0; i < files.size(); ++i)
    {
        const auto& bytes = files[i].second;
        auto stream = targets[i]->openStream();

        if (! stream->write (bytes.getData(), bytes.getSize()))
            throw RenderError (std::string (role) + " '" + targets[i]->getTarget().getFullPathName().toStdString() + "' cannot be written");
    }

    // Commits happen last and in the order the files were given.
    for (auto& target : targets)
        target->commit();
}

juce::MemoryBlock bytesOf (const std::string& text)
{
    // Copies the string's bytes without a terminating zero.
    return juce::MemoryBlock (text.data(), text.size());
}

int build (const std::vector<std::string>& arguments)
{
    const WriteArguments args (arguments);
    const auto output = fileFromArgument (args.outputPath);
    // An existing folder as -o switches to one file per preset named after it, even for a single
    // description.
    const bool intoFolder = output.isDirectory();

    if (args.inputs.size() > 1 && ! intoFolder)
        throw RenderError ("-o " + args.outputPath + ": several descriptions need an existing folder");

    juce::Array<juce::File> inputFiles;
    const auto presets = args.readDescriptions (inputFiles);
    std::vector<std::pair<juce::File, juce::MemoryBlock>> files;

    for (const auto& preset : presets)
    {
        // The file name is the preset's name as given, plus ".mvp"; outside a folder every preset
        // would share the one output, which the check above rules out.
        const auto target = intoFolder ? output.getChildFile (juce::String::fromUTF8 (preset.name.c_str()) + ".mvp") : output;

        // Two descriptions with one name would target one file; this refuses them with a message
        // naming the preset.
        for (const auto& earlier : files)
            if (earlier.first == target)
                throw RenderError ("two descriptions are both named '" + preset.name + "'");

        files.emplace_back (target, bytesOf (preset.toPresetFile()));
    }

    writeAll (files, args.force, inputFiles, "preset");
    return 0;
}

int writeLv2 (const std::vector<std::string>& arguments)
{
    const WriteArguments args (arguments);
    const auto folder = args.existingFolder();
    juce::Array<juce::File> inputFiles;
    const auto presets = args.readDescriptions (inputFiles);
    // Constructing the Turtle checks for URI clashes, so that error too comes before any file is
    // written.
    const Lv2PresetTurtle turtle (presets, JucePlugin_LV2URI);

    // Both files go through writeAll, so neither is committed unless both were written.
    writeAll ({ { folder.getChildFile (Lv2PresetTurtle::presetsFileName), bytesOf (turtle.presetsFile()) },
                { folder.getChildFile ("manifest-presets.ttl"), bytesOf (turtle.manifestEntries()) } },
              args.force,
              inputFiles,
              "LV2 preset file");
    return 0;
}

int writeVst3 (const std::vector<std::string>& arguments)
{
    const WriteArguments args (arguments);
    const auto folder = args.existingFolder();
    juce::Array<juce::File> inputFiles;
    const auto presets = args.readDescriptions (inputFiles);
    // The class id comes from the build's manufacturer and plug-in codes.
    const auto classId = Vst3PresetFile::juceComponentClassId (JucePlugin_ManufacturerCode, JucePlugin_PluginCode);
    std::vector<std::pair<juce::File, juce::MemoryBlock>> files;

    // There is no name check here; two presets with one name are refused by writeAll as sharing a
    // file.
    for (const auto& preset : presets)
        files.emplace_back (folder.getChildFile (juce::String::fromUTF8 (preset.name.c_str()) + "." + Vst3PresetFile::extension),
                            Vst3PresetFile::write (classId, HostPresetPayload::of (preset)));

    writeAll (files, args.force, inputFiles, "VST3 preset");
    return 0;
}
} // namespace

int runPresetCommand (const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // Every command error is thrown as RenderError and reported below; exceptions other than
    // bad_alloc propagate to the caller.
    try
    {
        if (arguments.empty())
            throw RenderError ("no command (see --help)");

        // Help and the parameter listing are recognised only as the first argument and ignore
        // anything after it.
        if (arguments[0] == "--help" || arguments[0] == "-h")
        {
            out << usage;
            return 0;
        }

        if (arguments[0] == "--list-parameters")
        {
            out << ParameterListing::text();
            return 0;
        }

        if (arguments[0] == "describe")
            return describe (arguments, out);

        if (arguments[0] == "build")
            return build (arguments);

        if (arguments[0] == "lv2")
            return writeLv2 (arguments);

        if (arguments[0] == "vst3")
            return writeVst3 (arguments);

        throw RenderError ("unknown command '" + arguments[0] + "' (see --help)");
    }
    catch (const RenderError& e)
    {
        err << "morvanta-preset: " << e.what() << std::endl;
        // Status 2 marks any failure; success returns 0.
        return 2;
    }
    catch (const std::bad_alloc&)
    {
        err << "morvanta-preset: not enough memory" << std::endl;
        return 2;
    }
}
